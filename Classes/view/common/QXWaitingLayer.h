#pragma once

#include "engine/core/Object.h"
#include "engine/input/TouchHandler.h"
#include "view/common/CCBDialog.h"

// Blocks all input while the game waits for something it cannot go on without (a store
// transaction). It stands above everything and is never pushed on the stack; showing it twice
// still leaves one blocking listener, so a single hide always frees input.
class QXWaitingLayer : public CCBDialog {
public:
    static constexpr int INIT_Z_ORDER = 100000;

    bool init() override;
    void Show();
    void Hide();

    bool isBlocking() const;

private:
    eg::Retained<eg::TouchHandler> m_pTouchListener;
};
