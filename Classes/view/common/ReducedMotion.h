#pragma once

// The player's reduced-motion choice as the animations read it: nothing shakes, flying coins
// only fade at the counter, and particle bursts stay off. The game sets it from the display
// settings at start and whenever the player changes it; it is off until then.
class ReducedMotion {
public:
    static bool isOn() { return s_on; }
    static void setOn(bool on) { s_on = on; }

private:
    static inline bool s_on = false;
};
