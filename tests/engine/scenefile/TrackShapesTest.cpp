/*
 * Checks that a pool hands out one shared copy for equal track shapes and a separate one for a
 * shape that differs in any of the listed parts. The first test interns a base shape and then
 * variants that each change one thing, comparing the returned pointers for identity and the shapes
 * behind them for value. The second lets a shape outlast the pool that made it.
 */
#include "engine/scenefile/TrackShapes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Property = eg::SceneFileDocument::Property;
using Shape = eg::TrackShapes::Shape;
using Kind = eg::Easing::Kind;

// Builds a new shape on each call, so interning it twice tests equality of content, not of
// address.
Shape base() {
    return {Property::POSITION,
            eg::TrackCurve({{0.0f, {1, 2, 0}, eg::Easing(Kind::EASE_IN)}, {1.0f, {3, 4, 0}, {}}},
                           false),
            {}};
}

// Copies the base keys, lets `change` edit the first one and rebuilds the curve. An empty change
// with `stepped` true varies the flag alone.
Shape withKey(const std::function<void(eg::TrackCurve::Key&)>& change, bool stepped = false) {
    std::vector<eg::TrackCurve::Key> keys = base().curve.keys();
    change(keys[0]);
    return {Property::POSITION, eg::TrackCurve(std::move(keys), stepped), {}};
}

TEST(TrackShapesTest, AnEqualShapeIsTheHeldOneAndEveryDifferenceMakesItsOwn) {
    eg::TrackShapes shapes;
    const auto held = shapes.intern(base());
    EXPECT_EQ(shapes.intern(base()), held);
    EXPECT_EQ(shapes.size(), 1u);

    struct Case {
        const char* what;
        Shape shape;
    };
    const Case cases[] = {
        {"property", {Property::SCALE, base().curve, {}}},
        {"stepped", withKey([](auto&) {}, true)},
        {"key time", withKey([](auto& key) { key.time = 0.5f; })},
        {"first component", withKey([](auto& key) { key.value[0] = 9; })},
        {"second component", withKey([](auto& key) { key.value[1] = 9; })},
        {"third component", withKey([](auto& key) { key.value[2] = 9; })},
        {"ease kind", withKey([](auto& key) { key.ease = eg::Easing(Kind::EASE_OUT); })},
        {"ease rate", withKey([](auto& key) { key.ease = eg::Easing(Kind::EASE_IN, 3.0f); })},
        {"one key fewer",
         {Property::POSITION, eg::TrackCurve({base().curve.keys()[0]}, false), {}}},
        {"images", {Property::POSITION, base().curve, {"images/a.png"}}},
    };
    // Starts at 1 for the base shape. Each case must raise the size by exactly one, so a new case
    // has to differ from the other cases as well as from the base.
    std::size_t expected = 1;
    for (const Case& c : cases) {
        const auto own = shapes.intern(c.shape);
        EXPECT_NE(own, held) << c.what;
        EXPECT_EQ(*own, c.shape) << c.what;
        EXPECT_EQ(shapes.intern(c.shape), own) << c.what << " is held once";
        EXPECT_EQ(shapes.size(), ++expected) << c.what;
    }
    EXPECT_EQ(*held, base()) << "interning others left the first shape alone";
}

TEST(TrackShapesTest, ShapesOutliveTheirPool) {
    // Declared outside the block so that it still holds the shape after the pool is destroyed.
    std::shared_ptr<const Shape> kept;
    {
        eg::TrackShapes shapes;
        kept = shapes.intern({Property::IMAGE,
                              eg::TrackCurve({{0.0f, {0, 0, 0}, {}}}, true),
                              {"images/a.png", "images/b.png"}});
    }
    ASSERT_EQ(kept->images.size(), 2u);
    EXPECT_EQ(kept->images[1], "images/b.png");
    EXPECT_TRUE(kept->curve.stepped());
}

}  // namespace
