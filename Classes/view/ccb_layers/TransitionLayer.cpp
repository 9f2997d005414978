/*
 * Asks the game controller for the next puzzle when a timeline of the curtain completes. OnLoad()
 * rearms the request, and the first completion uses it up.
 */
#include "view/ccb_layers/TransitionLayer.h"

#include "base/GameRuntime.h"
#include "game/GameCtrl.h"

TransitionLayer::TransitionLayer() {
    m_bRemoveOnDisappear = true;
}

void TransitionLayer::OnLoad() {
    m_bNextLevelAsked = false;
}

void TransitionLayer::OnAnimCompleted() {
    // The base class may remove the curtain from the scene here; its retain and autorelease keep
    // the object valid for the lines below.
    CCBDialog::OnAnimCompleted();
    if (m_bNextLevelAsked) {
        return;
    }
    m_bNextLevelAsked = true;
    GameRuntime::GetInstance()->getGameCtrl()->nextLevel();
}
