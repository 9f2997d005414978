/*
 * Keeps the badge in step with the offer logic. Each run of update asks whether an offer is on,
 * shows or hides the node to match and, only while one runs, rewrites the countdown label. The
 * per-frame calls last from onEnter to onExit.
 */
#include "view/ccb_items/OfferNode.h"

#include "audio/QXAudioManager.h"
#include "base/GameRuntime.h"
#include "base/TimeHelper.h"
#include "logic/LogicManager.h"
#include "logic/OfferLogic.h"
#include "view/common/ViewManager.h"

void OfferNode::onEnter() {
    CCBAnimNode::onEnter();
    // Run once by hand so that the badge is already right before the first frame calls update.
    update(0);
    onEachFrame();
}

void OfferNode::onExit() {
    stopEachFrame();
    CCBAnimNode::onExit();
}

void OfferNode::update(float) {
    std::shared_ptr<OfferLogic> offers =
        GameRuntime::GetInstance()->getLogicManager()->getOfferLogic();
    const bool running = offers->isInOffer();
    setVisible(running);
    if (running) {
        SetLabelText("m_pLeftTime", SecondsToTimeString(offers->getLeftTime()));
    }
}

void OfferNode::onShowOffer() {
    QXAudioManager::playEffect("button", 0.02f);
    ViewManager::GetInstance()->showOffer();
}

CCBAnimNode::MenuHandler OfferNode::resolveMenu(const std::string& name) {
    if (name == "onShowOffer") {
        return [this](eg::Node*) { onShowOffer(); };
    }
    return CCBAnimNode::resolveMenu(name);
}
