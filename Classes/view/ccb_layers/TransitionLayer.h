#pragma once

#include "view/common/CCBDialog.h"

// A full-screen curtain between two puzzles: when its animation has run, the next puzzle
// starts. It asks for the next puzzle once per opening, however many timelines its file runs.
class TransitionLayer : public CCBDialog {
public:
    TransitionLayer();

    void OnLoad() override;
    void OnAnimCompleted() override;

private:
    bool m_bNextLevelAsked = false;
};
