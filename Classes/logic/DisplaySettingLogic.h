#pragma once

// The player's display settings (definition card or browser, high-contrast palette, text
// size, reduced motion) as the game applies them: at start, and at once when the player
// changes one. The record saves every change; this logic flips it and hands the new value to
// the parts that draw (letter tiles, labels, animations).
class DisplaySettingLogic {
public:
    // Applies the stored palette, text size and motion choice.
    static void apply();
    static void switchDictionary();
    static void switchHighContrast();
    // The next offered text size (100 → 125 → 150 → 100 %).
    static void nextTextScale();
    static void switchReducedMotion();
};
