/*
 * Chains the jar's timelines: playAddAnim sends a letter off, its arrival starts "add", and the
 * onAddFinished callback goes on to "add2full" if the jar is full. The count event leads back to
 * "default". Fullness is asked from the logic each time and not stored here.
 */
#include "view/ccb_items/ExtraWordNode.h"

#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "logic/ExtraWordLogic.h"
#include "logic/LogicManager.h"
#include "view/common/QXCCBCache.h"
#include "view/common/SimpleAnim.h"

namespace {

bool jarIsFull() {
    return GameRuntime::GetInstance()->getLogicManager()->getExtraWordLogic()->isFull();
}

}  // namespace

void ExtraWordNode::registerEvents() {
    ListenOnEvent(GameEvent::GE_EXTRA_WORD_NUM_CHANGED,
                  [this](const OrvEvent&) { onExtraCurNumChanged(); });
}

void ExtraWordNode::unRegisterEvents() {
    StopListen(GameEvent::GE_EXTRA_WORD_NUM_CHANGED);
}

CCBAnimNode::TimelineHandler ExtraWordNode::resolveTimelineCallback(const std::string& name) {
    if (name == "onAddFinished") {
        return [this](eg::Node*) { playFullAnimIfFull(); };
    }
    return CCBAnimNode::resolveTimelineCallback(name);
}

void ExtraWordNode::playAddAnim(eg::Vec2 worldPoint) {
    eg::Node* letter = QXCCBCache::LoadCCB(FLY_FILE);
    const float duration = SimpleAnim::playFly(letter, parent(), worldPoint, worldPosition(), 0);
    // Waits for the flight time that playFly returns, so the jar bumps as the letter lands.
    once(duration, "add", [this](float) { PlayAnimation("add"); });
}

void ExtraWordNode::playFullAnimIfFull() {
    if (jarIsFull()) {
        PlayAnimation("add2full");
    }
}

void ExtraWordNode::onExtraCurNumChanged() {
    // A count change that leaves the jar full must not reset its full look.
    if (!jarIsFull()) {
        PlayAnimation("default");
    }
}
