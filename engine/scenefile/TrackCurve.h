#pragma once

#include <array>
#include <vector>

#include "engine/scenefile/Easing.h"

namespace eg {

// The keyframes of one property track, reduced to numbers: up to three components per key
// (x and y of a position or scale, r g b of a colour, one value otherwise). Sampling is pure, so
// a timeline can be replayed, sought or checked without touching a node.
class TrackCurve {
public:
    using Value = std::array<float, 3>;
    struct Key {
        float time = 0.0f;
        Value value{};
        Easing ease;

        bool operator==(const Key&) const = default;
    };

    // Keys in non-decreasing time. A stepped curve never interpolates (visibility, images).
    TrackCurve(std::vector<Key> keys, bool stepped);

    // The value at `time`: nothing before the first key (the property is left alone), the last
    // value after the last key.
    bool sample(float time, Value& out) const;
    const std::vector<Key>& keys() const { return keys_; }
    bool stepped() const { return stepped_; }

    bool operator==(const TrackCurve&) const = default;

private:
    std::vector<Key> keys_;
    bool stepped_;
};

}  // namespace eg
