/*
 * Raises an input block with Show and takes it down with Hide, using a single swallowing touch
 * listener.
 */
#include "view/common/QXWaitingLayer.h"

#include "engine/app/Stage.h"

bool QXWaitingLayer::init() {
    if (!CCBDialog::init()) {
        return false;
    }
    setVisible(false);
    setLocalZOrder(INIT_Z_ORDER);
    return true;
}

void QXWaitingLayer::Show() {
    setVisible(true);
    if (isBlocking()) {
        return;
    }
    auto* listener = eg::create<eg::TouchHandler>();
    listener->setSwallow(true);
    // Claiming the touch is what makes swallowing take effect, so nothing beneath receives it.
    listener->began = [](const eg::Touch&) { return true; };
    eg::Stage::instance().input().addTouch(listener, this);
    m_pTouchListener = listener;
}

void QXWaitingLayer::Hide() {
    setVisible(false);
    if (m_pTouchListener) {
        eg::Stage::instance().input().removeTouch(m_pTouchListener.get());
        m_pTouchListener = nullptr;
    }
}

// Checks the registration as well as the pointer, so Show adds a new listener if the input has
// dropped the old one.
bool QXWaitingLayer::isBlocking() const {
    return m_pTouchListener && eg::Stage::instance().input().isRegistered(m_pTouchListener.get());
}
