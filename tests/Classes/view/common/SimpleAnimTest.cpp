// The counters' count after a flight: it waits, announces its start, then shows values from
// the old to the new one, fast at first, ending on the new value, and leaves nothing behind.
#include "view/common/SimpleAnim.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "support/EngineFixture.h"

namespace {

class SimpleAnimTest : public enginetest::EngineTest {};

constexpr float kStep = 0.05f;

TEST_F(SimpleAnimTest, ACountWaitsThenEasesFromTheOldToTheNewValue) {
    const struct {
        int from, to;
        bool announced;
    } cases[] = {{10, 110, true}, {10, 110, false}, {300, 100, true}, {5, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        auto* owner = eg::create<eg::Node>();
        scene->addChild(owner);
        std::vector<int> shown;
        int starts = 0;
        std::function<void()> started;
        if (c.announced) {
            started = [&] {
                EXPECT_TRUE(shown.empty()) << "announced before the first value";
                ++starts;
            };
        }
        SimpleAnim::playCount(
            owner, 0.5f, 1.0f, 2.0f, c.from, c.to, [&](int value) { shown.push_back(value); },
            started);
        frames(9, kStep);
        EXPECT_TRUE(shown.empty()) << "nothing during the delay";
        EXPECT_EQ(starts, 0);
        frames(11, kStep);  // halfway through the count
        EXPECT_EQ(starts, c.announced ? 1 : 0);
        ASSERT_FALSE(shown.empty());
        const int half = shown.back();
        frames(20, kStep);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.to);
        // Every step goes towards the new value (which it ends on, so none overshoots).
        for (std::size_t i = 1; i < shown.size(); ++i) {
            EXPECT_GE((shown[i] - shown[i - 1]) * (c.to - c.from), 0) << "a step goes back";
        }
        if (c.from != c.to) {
            EXPECT_GT(std::abs(half - c.from), std::abs(c.to - c.from) / 2) << "fast at first";
        }
        EXPECT_TRUE(owner->children().empty()) << "the count's carrier is gone";
        owner->removeFromParent();
    }
}

}  // namespace
