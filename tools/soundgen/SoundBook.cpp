#include "SoundBook.h"

#include <array>
#include <cmath>

namespace {

using Shape = Synth::Shape;

// Equal-tempered pitch of a MIDI note number (69 is A4, 440 Hz).
double note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A soft tap: a short falling sine with a faint brighter edge.
Synth button() {
    Synth s(0.09);
    s.tone(0.0, 0.08, 900, 600, 1.0, Shape::Sine,
           {.attack = 0.002, .decay = 0.02, .release = 0.01});
    s.tone(0.0, 0.02, 1800, 1200, 0.3, Shape::Sine,
           {.attack = 0.001, .decay = 0.006, .release = 0.005});
    return s;
}

// A light high bell for each letter joining the swipe.
Synth link() {
    Synth s(0.2);
    s.bell(0.0, 0.2, note(84), 1.0, 0.07);
    return s;
}

// A rising sparkle: four bell notes of a C major chord over a faint airy shimmer.
Synth hint() {
    Synth s(0.7);
    const std::array<int, 4> notes = {84, 88, 91, 96};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        s.bell(0.06 * static_cast<double>(i), 0.45, note(notes[i]), 0.6, 0.12);
    }
    s.swish(0.0, 0.5, 3000, 8000, 0.08, {.attack = 0.1, .decay = 0.2, .release = 0.2});
    return s;
}

// Letters swept around the tray: a swish up and a swish back, with light ticks.
Synth shuffle() {
    Synth s(0.5);
    s.swish(0.0, 0.3, 500, 3000, 1.0, {.attack = 0.12, .decay = 0.0, .release = 0.15});
    s.swish(0.15, 0.33, 3000, 700, 0.7, {.attack = 0.08, .decay = 0.0, .release = 0.2});
    for (double at : {0.1, 0.2, 0.3}) {
        s.tone(at, 0.015, 2200, 2000, 0.15, Shape::Sine,
               {.attack = 0.001, .decay = 0.004, .release = 0.005});
    }
    return s;
}

// Not a word: two round low notes falling a major third, gently, without a buzz.
Synth wrong() {
    Synth s(0.45);
    s.tone(0.0, 0.14, note(62), note(62), 0.8, Shape::Soft,
           {.attack = 0.005, .decay = 0.12, .release = 0.03});
    s.tone(0.15, 0.28, note(58), note(58) * 0.97, 0.8, Shape::Soft,
           {.attack = 0.005, .decay = 0.15, .release = 0.08});
    return s;
}

// A found word: two bell notes rising a fourth, with a soft body an octave below.
Synth correct() {
    Synth s(0.55);
    s.bell(0.0, 0.3, note(79), 0.7, 0.1);
    s.bell(0.09, 0.45, note(84), 0.8, 0.15);
    s.tone(0.09, 0.4, note(72), note(72), 0.2, Shape::Triangle,
           {.attack = 0.01, .decay = 0.15, .release = 0.1});
    return s;
}

// A great word: a quick major arpeggio that blooms into a ringing chord.
Synth excellent() {
    Synth s(1.1);
    const std::array<int, 4> run = {72, 76, 79, 84};
    for (std::size_t i = 0; i < run.size(); ++i) {
        s.bell(0.07 * static_cast<double>(i), 0.5, note(run[i]), 0.5, 0.12);
    }
    for (int chordNote : {84, 88, 91}) {
        s.bell(0.3, 0.8, note(chordNote), 0.4, 0.3);
    }
    for (int padNote : {60, 64, 67}) {
        s.tone(0.3, 0.8, note(padNote), note(padNote), 0.15, Shape::Triangle,
               {.attack = 0.05, .decay = 0.3, .release = 0.2});
    }
    return s;
}

// A bonus word: two quick bubbly upward glides.
Synth extra() {
    Synth s(0.35);
    s.tone(0.0, 0.18, 350, 1100, 0.8, Shape::Sine,
           {.attack = 0.005, .decay = 0.08, .release = 0.03});
    s.tone(0.12, 0.2, 500, 1500, 0.7, Shape::Sine,
           {.attack = 0.005, .decay = 0.08, .release = 0.04});
    return s;
}

// A coin: a short high note and a ringing one a fourth above.
Synth coinFly() {
    Synth s(0.42);
    s.bell(0.0, 0.08, note(83), 0.6, 0.05);
    s.bell(0.07, 0.35, note(88), 0.8, 0.1);
    return s;
}

// The menu music: eight bars at 100 beats a minute over C, A minor, F and G, played twice —
// warm triangle chords, a soft bass on beats one and three and a bell arpeggio in eighths.
// The tail of the last bar is folded onto the first so the track loops without a seam.
Synth uiMusic() {
    constexpr double kBeat = 0.6;
    constexpr double kBar = 4 * kBeat;
    struct Chord {
        int bass;
        std::array<int, 3> tones;
    };
    const std::array<Chord, 4> chords = {Chord{48, {60, 64, 67}}, Chord{45, {57, 60, 64}},
                                         Chord{41, {53, 57, 60}}, Chord{43, {55, 59, 62}}};
    const std::array<std::array<int, 8>, 2> patterns = {std::array<int, 8>{0, 1, 2, 3, 2, 1, 2, 1},
                                                        std::array<int, 8>{3, 2, 1, 2, 0, 1, 2, 3}};
    Synth s(8 * kBar + 1.0);
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& chord = chords[bar % 4];
        const double start = bar * kBar;
        for (int tone : chord.tones) {
            s.tone(start, kBar + 0.4, note(tone), note(tone), 0.08, Shape::Triangle,
                   {.attack = 0.5, .decay = 0.0, .release = 0.6});
        }
        for (int beat : {0, 2}) {
            s.tone(start + beat * kBeat, 0.55, note(chord.bass), note(chord.bass), 0.25,
                   Shape::Sine, {.attack = 0.01, .decay = 0.4, .release = 0.1});
        }
        const std::array<int, 4> arpeggio = {chord.tones[0] + 12, chord.tones[1] + 12,
                                             chord.tones[2] + 12, chord.tones[0] + 24};
        const auto& pattern = patterns[bar / 4];
        for (int step = 0; step < 8; ++step) {
            s.bell(start + step * kBeat / 2, 0.5, note(arpeggio[pattern[step]]), 0.18, 0.18);
        }
    }
    s.foldInto(8 * kBar);
    return s;
}

}  // namespace

const std::vector<SoundBook::Recipe>& SoundBook::recipes() {
    static const std::vector<Recipe> book = {
        {"ui", kMusicRms, true, uiMusic},        {"button", kEffectRms, false, button},
        {"hint", kEffectRms, false, hint},       {"shuffle", kEffectRms, false, shuffle},
        {"link", kEffectRms, false, link},       {"wrong", kEffectRms, false, wrong},
        {"correct", kEffectRms, false, correct}, {"excellent", kEffectRms, false, excellent},
        {"extra", kEffectRms, false, extra},     {"coin_fly", kEffectRms, false, coinFly},
    };
    return book;
}
