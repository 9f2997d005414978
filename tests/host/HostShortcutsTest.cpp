/*
 * Checks which key presses the host acts on or swallows and which it lets through, from a table of
 * key code, Ctrl state and expected action.
 */
#include "host/HostShortcuts.h"

#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"

namespace {

using Action = HostShortcuts::Action;

TEST(HostShortcutsTest, TheHostKeepsF11AndCtrlKeysAndLetsTheRestThrough) {
    const struct {
        int code;
        bool ctrl;
        Action action;
    } cases[] = {
        {eg::KEY_F11, false, Action::TOGGLE_FULLSCREEN},
        {eg::KEY_F11, true, Action::TOGGLE_FULLSCREEN},
        {'M', true, Action::TOGGLE_MUTE},
        {'M', false, Action::NONE},  // typing the letter m
        {'A', true, Action::SWALLOW},
        {eg::KEY_ENTER, true, Action::SWALLOW},
        {eg::KEY_F1, false, Action::NONE},
        {eg::KEY_BACK, false, Action::NONE},
        {eg::KEY_SPACE, false, Action::NONE},
    };
    // F11 acts with or without Ctrl, but M mutes only with it, since a bare M is a typed letter.
    for (const auto& c : cases) {
        EXPECT_EQ(HostShortcuts::forKey(c.code, c.ctrl), c.action)
            << "key " << c.code << (c.ctrl ? " with ctrl" : "");
    }
}

}  // namespace
