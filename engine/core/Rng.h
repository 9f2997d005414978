#pragma once

#include <cstdint>

namespace eg {

// A small seedable generator (SplitMix64) with the same sequence on every platform, so a fixed
// seed gives the same tray tilts and particle bursts in tests and replays.
class Rng {
public:
    explicit Rng(std::uint64_t seed = 0x9E3779B97F4A7C15ull) : state_(seed) {}

    // The current engine context's generator.
    static Rng& shared();

    void seed(std::uint64_t seed) { state_ = seed; }
    std::uint64_t next();
    // Uniform in [low, high] (low when high < low).
    int uniformInt(int low, int high);
    // Uniform in [low, high).
    float uniformFloat(float low, float high);
    // Uniform in [-1, 1), the spread of a "value ± variance" setting.
    float symmetric() { return uniformFloat(-1.0f, 1.0f); }

private:
    std::uint64_t state_;
};

}  // namespace eg
