/*
 * Steps a 64-bit state and scrambles it into each output, which the ranged draws scale down.
 */
#include "engine/core/Rng.h"

#include "engine/core/Context.h"

namespace eg {

Rng& Rng::shared() {
    return Context::current().get<Rng>();
}

std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Rng::uniformInt(int low, int high) {
    // Returns without advancing the state.
    if (high <= low) {
        return low;
    }
    // Widening first avoids int overflow. For -2 to 3 the span is 6, and remainders 0 to 5 map to
    // -2 to 3.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    return static_cast<int>(low + static_cast<std::int64_t>(next() % span));
}

float Rng::uniformFloat(float low, float high) {
    // 24 random bits: every value is exact in a float and below 1.
    const float unit = static_cast<float>(next() >> 40) / 16777216.0f;
    return low + (high - low) * unit;
}

}  // namespace eg
