/*
 * Pairs each key release with the press before it and passes the key on only if the dialog was on
 * top at both moments.
 */
#include "view/common/TopDialogKeys.h"

#include "engine/app/Stage.h"
#include "view/common/CCBDialog.h"
#include "view/common/CCBDialogManager.h"

TopDialogKeys::TopDialogKeys(CCBDialog* dialog, std::function<void(int)> act)
    : m_pDialog(dialog), m_act(std::move(act)) {
    m_pListener = eg::create<eg::KeyHandler>();
    m_pListener->pressed = [this](int code) {
        m_nDownKey = CCBDialogManager::IsTopDialog(m_pDialog) ? code : 0;
    };
    m_pListener->released = [this](int code) {
        const bool wentDownHere = code == m_nDownKey;
        // Forgotten before m_act runs, so one press acts once at most. Only the latest key pressed
        // is remembered.
        m_nDownKey = 0;
        if (wentDownHere && CCBDialogManager::IsTopDialog(m_pDialog)) {
            m_act(code);
        }
    };
    eg::Stage::instance().input().addKeys(m_pListener.get(), m_pDialog);
}

TopDialogKeys::~TopDialogKeys() {
    eg::Stage::instance().input().removeKeys(m_pListener.get());
}
