#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/scenefile/Timeline.h"

namespace eg {

// One copy of every distinct track shape a reader has built. Trees built again and again from
// one file (pooled letter tiles, list cells) would otherwise each hold their own copy of every
// key of every timeline; equal shapes within one file (a timeline and its high-contrast twin)
// share too. Shapes are compared by content, so a shape is only ever shared with an equal one.
class TrackShapes {
public:
    using Shape = Timeline::TrackShape;

    // The held shape equal to `shape`, or `shape` itself, held from now on.
    std::shared_ptr<const Shape> intern(Shape shape);
    // Distinct shapes held.
    std::size_t size() const { return byHash_.size(); }

private:
    static std::size_t hashOf(const Shape& shape);

    std::unordered_multimap<std::size_t, std::shared_ptr<const Shape>> byHash_;
};

}  // namespace eg
