/*
 * Handles an invitation with two answers. Either one closes the layer and ends in reportChoice,
 * which dispatches a single event whose "select" entry is "go" or "close".
 */
#include "view/ccb_layers/DCStartLayer.h"

#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "game/GameCtrl.h"

namespace {

void reportChoice(const char* choice) {
    ParamGameEvent event(GameEvent::GE_DC_START_LAYER);
    event.strMap["select"] = choice;
    GameEvent::dispatch(event);
}

}  // namespace

DCStartLayer::DCStartLayer() {
    m_bRemoveOnDisappear = true;
}

CCBDialog::Action DCStartLayer::buttonAction(const std::string& name) {
    return findAction<DCStartLayer>(
        this, name, {{"onGo", &DCStartLayer::onGo}, {"onClose", &DCStartLayer::onClose}});
}

void DCStartLayer::onGo() {
    PlayDisappear();
    GameRuntime::GetInstance()->getGameCtrl()->startDCPuzzle();
    // Reported last, so the event goes out after the challenge has been asked to start.
    reportChoice("go");
}

void DCStartLayer::onClose() {
    PlayDisappear();
    reportChoice("close");
}
