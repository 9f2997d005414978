#pragma once

#include "engine/scenefile/Timeline.h"

// The player's reduced-motion choice as the animations read it: nothing shakes, flying coins
// only fade at the counter, particle bursts stay off, the tray's shuffle swaps its letters
// without carrying them across, and every timeline keeps its nodes still (dialogs and praise
// fade in instead of growing, letters appear without a pop). The game sets it from the display
// settings at start and whenever the player changes it; it is off until then.
class ReducedMotion {
public:
    static bool isOn() { return s_on; }
    static void setOn(bool on) {
        s_on = on;
        eg::Timeline::setStill(on);
    }

private:
    static inline bool s_on = false;
};
