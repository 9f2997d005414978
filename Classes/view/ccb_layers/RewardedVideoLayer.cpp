/*
 * Offers a video and turns the player's choice into an event. show() stores where the offer came
 * from; both buttons dismiss the dialog and report the choice, and onWatch() also asks the video
 * logic to show the video.
 */
#include "view/ccb_layers/RewardedVideoLayer.h"

#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "logic/LogicManager.h"
#include "logic/RewardedVideoLogic.h"

RewardedVideoLayer::RewardedVideoLayer() {
    m_bRemoveOnDisappear = true;
}

void RewardedVideoLayer::show(int from) {
    m_nFrom = from;
}

CCBDialog::Action RewardedVideoLayer::buttonAction(const std::string& name) {
    return findAction<RewardedVideoLayer>(
        this, name,
        {{"onWatch", &RewardedVideoLayer::onWatch}, {"onClose", &RewardedVideoLayer::onClose}});
}

void RewardedVideoLayer::onWatch() {
    PlayDisappear();
    GameRuntime::GetInstance()->getLogicManager()->getRewardedVideoLogic()->showRewardedVideo();
    report("watch");
}

void RewardedVideoLayer::onClose() {
    PlayDisappear();
    report("reject");
}

void RewardedVideoLayer::report(const char* select) const {
    // Only FROM_GAME selects the pop event. Other values select the click event, and so does a
    // dialog whose show() was not called, since m_nFrom starts as FROM_BUTTON.
    ParamGameEvent event(m_nFrom != FROM_GAME ? GameEvent::GE_CLICK_VIDEO_LAYER
                                              : GameEvent::GE_POP_VIDEO_LAYER);
    event.strMap["select"] = select;
    GameEvent::dispatch(event);
}
