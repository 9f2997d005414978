#pragma once

#include <string>
#include <vector>

#include "Synth.h"

// The recipes of the game's music and effects. Effects share one loudness so that no sound
// jumps out of the mix; the music sits lower, under them.
class SoundBook {
public:
    struct Recipe {
        std::string name;  // the file is "<name>.wav"
        double rms;        // loudness target, a fraction of full scale
        bool loops;        // music: kept at its full loop length
        Synth (*render)();
    };

    static constexpr double kEffectRms = 0.125;  // about -18 dBFS
    static constexpr double kMusicRms = 0.08;    // about -22 dBFS
    static constexpr double kCeiling = 0.89;     // about -1 dBFS

    static const std::vector<Recipe>& recipes();
};
