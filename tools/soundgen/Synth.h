#pragma once

#include <cstdint>
#include <vector>

// A small additive synthesiser that renders the game's sounds into a mono float buffer.
// Everything is computed from the recipe alone (noise comes from a fixed-seed generator), so
// the same source always renders the same samples. Times are seconds, frequencies hertz.
class Synth {
public:
    enum class Shape { Sine, Triangle, Soft };  // Soft: odd harmonics, rounder than a square

    // A note's loudness over time: a linear rise over `attack`, then an exponential fall
    // with time constant `decay` (0: none), then a linear fade over the last `release`.
    struct Envelope {
        double attack = 0.005;
        double decay = 0.0;
        double release = 0.02;
    };

    static constexpr int kSampleRate = 44100;

    explicit Synth(double seconds);

    // A note at `start` lasting `length`; the pitch glides exponentially from `from` to `to`.
    void tone(double start, double length, double from, double to, double gain, Shape shape,
              Envelope envelope);
    // A struck bell: a few partials that die away faster the higher they are.
    void bell(double start, double length, double pitch, double gain, double decay);
    // A plucked string (Karplus-Strong), bright at first and mellowing as it rings.
    void pluck(double start, double length, double pitch, double gain);
    // Noise through a band-pass whose centre sweeps from `from` to `to`: a swish.
    void swish(double start, double length, double from, double to, double gain, Envelope envelope);

    // Adds whatever rings past `loopLength` back onto the start, so the buffer loops
    // without a seam, and cuts it to that length.
    void foldInto(double loopLength);
    // Cuts the silent end (below `floor` of full scale) but keeps at least `minimum` seconds.
    void trimTail(double floor, double minimum);
    // Scales to `rms` (of full scale) and softly limits peaks above `ceiling`.
    void normalise(double rms, double ceiling);

    const std::vector<float>& samples() const { return samples_; }

private:
    double envelopeAt(double t, double length, Envelope envelope) const;
    double noise();
    void mix(std::size_t index, double value);
    double rms() const;
    double peak() const;

    std::vector<float> samples_;
    std::uint32_t noiseState_ = 0x2545F491u;
};
