/*
 * Finds an equal shape already held, or keeps the new one. The hash only narrows the search;
 * operator== decides, so a collision costs a comparison and never merges different shapes.
 */
#include "engine/scenefile/TrackShapes.h"

#include <bit>
#include <cstdint>
#include <functional>

namespace eg {

namespace {

void mix(std::size_t& hash, std::size_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
}

std::size_t bitsOf(float value) {
    // The bit pattern, since converting the number itself would drop the fraction: 0.25 and 0.75
    // would both become 0.
    return std::bit_cast<std::uint32_t>(value);
}

}  // namespace

std::size_t TrackShapes::hashOf(const Shape& shape) {
    std::size_t hash = static_cast<std::size_t>(shape.property);
    mix(hash, shape.curve.stepped() ? 1 : 0);
    for (const TrackCurve::Key& key : shape.curve.keys()) {
        mix(hash, bitsOf(key.time));
        for (float component : key.value) {
            mix(hash, bitsOf(component));
        }
        // Only the easing's kind is hashed; any other difference is left to the comparison in
        // intern.
        mix(hash, static_cast<std::size_t>(key.ease.kind()));
    }
    for (const std::string& image : shape.images) {
        mix(hash, std::hash<std::string>()(image));
    }
    return hash;
}

std::shared_ptr<const TrackShapes::Shape> TrackShapes::intern(Shape shape) {
    const std::size_t hash = hashOf(shape);
    const auto [first, last] = byHash_.equal_range(hash);
    for (auto held = first; held != last; ++held) {
        if (*held->second == shape) {
            return held->second;
        }
    }
    return byHash_.emplace(hash, std::make_shared<const Shape>(std::move(shape)))->second;
}

}  // namespace eg
