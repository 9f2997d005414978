#pragma once

#include "engine/core/Vec2.h"
#include "libOrvSDK/core/OrvEventListener.h"
#include "view/common/CCBAnimNode.h"

// The extra-word jar of the puzzle screen. Every extra word the player finds flies into it as
// a letter and the jar bumps; a full jar glows until its reward is claimed. The jar shows its
// state only through its timelines: "add" (a word went in), "add2full" (full), "default".
class ExtraWordNode : public CCBAnimNode, public OrvEventListener {
public:
    static constexpr const char* FLY_FILE = "ccbs/gfx/extra_fly.ccbi";

    void registerEvents() override;
    void unRegisterEvents() override;
    TimelineHandler resolveTimelineCallback(const std::string& name) override;

    // A letter flies from `worldPoint` into the jar, which then plays "add".
    void playAddAnim(eg::Vec2 worldPoint);
    void playFullAnimIfFull();
    // The jar's count changed (its reward was claimed): an emptied jar looks empty again.
    void onExtraCurNumChanged();
};
