/*
 * Builds the reward flights and counter runs as chains of actions. A flight runs on the flying
 * node itself, a count on an empty carrier node added to its owner; both chains end by detaching
 * the node they ran on. Reduced motion changes only the flight, which becomes a fade at the
 * target.
 */
#include "view/common/SimpleAnim.h"

#include <vector>

#include "engine/actions/AlphaTo.h"
#include "engine/actions/CallFn.h"
#include "engine/actions/Chain.h"
#include "engine/actions/CurveTo.h"
#include "engine/actions/Detach.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/ShowIt.h"
#include "engine/actions/Wait.h"
#include "engine/nodes/Node.h"
#include "view/common/QXProgressCallback.h"
#include "view/common/ReducedMotion.h"

namespace {

// An empty node that keeps `parent` busy for a while after a flight, so a screen that
// closes at once does not cut short what follows the arrival.
void keepParentAlive(eg::Node* parent) {
    // The carrier does nothing but wait and detach; being a child with a running action is its
    // whole purpose.
    auto* carrier = eg::create<eg::Node>();
    parent->addChild(carrier);
    carrier->run(eg::create<eg::Chain>(std::initializer_list<eg::TimedAction*>{
        eg::create<eg::Wait>(SimpleAnim::KEEP_PARENT_TIME), eg::create<eg::Detach>()}));
}

}  // namespace

// Before easing, the curve covers 3t² - 2t³ of the way, so a quarter of the time brings about 16%
// of the distance.
float SimpleAnim::playFly(eg::Node* node, eg::Node* parent, eg::Vec2 from, eg::Vec2 to,
                          float delay) {
    const eg::Vec2 start = parent->toLocal(from);
    const eg::Vec2 end = parent->toLocal(to);
    const bool still = ReducedMotion::isOn();
    // An earlier flight still running on the node could otherwise detach it in the middle of this
    // one.
    node->stopActions();
    parent->addChild(node);
    node->setPosition(still ? end : start);
    // Both control points on the end points: a straight path at the curve's pace.
    eg::TimedAction* motion =
        still ? static_cast<eg::TimedAction*>(eg::create<eg::AlphaTo>(FADE_DURATION, 0))
              : eg::create<eg::EaseIn>(eg::create<eg::CurveTo>(FLY_DURATION, start, end, end),
                                       FLY_EASE_RATE);
    // The fade must start from full opacity, and cascading takes the node's children along.
    if (still) {
        node->setCascadeOpacity(true);
        node->setOpacity(255);
    }
    // The callback holds its own reference to the parent, and it runs before Detach, so the
    // carrier is in place before the node leaves.
    eg::Retained<eg::Node> keptParent(parent);
    auto* flight = eg::create<eg::Chain>(std::initializer_list<eg::TimedAction*>{
        eg::create<eg::Wait>(delay), eg::create<eg::ShowIt>(), motion,
        eg::create<eg::CallFn>([keptParent] { keepParentAlive(keptParent.get()); }),
        eg::create<eg::Detach>()});
    node->run(flight);
    return flight->duration();
}

void SimpleAnim::playCount(eg::Node* owner, float delay, float duration, float easeRate, int from,
                           int to, std::function<void(int value)> show,
                           std::function<void()> started) {
    std::vector<eg::TimedAction*> steps{eg::create<eg::Wait>(delay)};
    if (started) {
        steps.push_back(eg::create<eg::CallFn>(std::move(started)));
    }
    steps.push_back(eg::create<eg::EaseOut>(
        QXProgressCallback::create(duration,
                                   [from, to, show = std::move(show)](float progress) {
                                       // The cast drops the fraction: from 10 to 15 at progress
                                       // 0.5 shows 10 + 2 = 12, and 15 appears only at progress 1.
                                       show(from + static_cast<int>((to - from) * progress));
                                   }),
        easeRate));
    steps.push_back(eg::create<eg::Detach>());
    auto* carrier = eg::create<eg::Node>();
    owner->addChild(carrier);
    carrier->run(eg::create<eg::Chain>(steps));
}
