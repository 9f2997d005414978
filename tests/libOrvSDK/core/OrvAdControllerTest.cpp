/*
 * The tests register weighted ad channels and check which one a draw selects. Passing a draw to
 * TryPickAvailableAdChannel makes the choice predictable, while the call without one draws at
 * random. Channels have to be registered and the controller enabled before a pick can succeed;
 * otherwise the result is null and the reason is looked for in the captured log.
 */
#include "libOrvSDK/core/OrvAdController.h"

#include <gtest/gtest.h>

#include "support/BridgeTestSupport.h"

using bridgetest::OrvLogCapture;

namespace {

// Turns a null pick into the text "none", so that hits and misses compare alike.
std::string pickedName(OrvAdController& controller, long draw) {
    std::shared_ptr<OrvAdChannel> channel = controller.TryPickAvailableAdChannel(draw);
    return channel ? channel->GetName() : "none";
}

}  // namespace

TEST(OrvAdController, PicksByRunningWeightSumOfTheDrawModuloTheTotal) {
    OrvAdController controller;
    ASSERT_TRUE(controller.RegisterAdChannel("A", 1, false));
    ASSERT_TRUE(controller.RegisterAdChannel("B", 3, true));
    controller.SetEnabled(true);
    EXPECT_EQ(controller.GetTotalWeight(), 4);
    // The total is 1 + 3 = 4, so a remainder of 0 gives A and 1 to 3 give B. Draw 7 leaves 3 and
    // 400000001 leaves 1, both B.
    const struct {
        long draw;
        const char* channel;
    } cases[] = {{0, "A"}, {1, "B"}, {2, "B"}, {3, "B"}, {4, "A"}, {7, "B"}, {400000001, "B"}};
    for (const auto& c : cases) {
        EXPECT_EQ(pickedName(controller, c.draw), c.channel) << "draw " << c.draw;
        EXPECT_EQ(controller.GetPickedChannel()->GetName(), c.channel) << "the pick is remembered";
    }
}

TEST(OrvAdController, RandomPicksFollowTheWeights) {
    OrvAdController controller;
    controller.RegisterAdChannel("A", 1, false);
    controller.RegisterAdChannel("B", 3, false);
    controller.SetEnabled(true);
    // A fixed seed makes the drand48 family repeat the same sequence on each run.
    srand48(20261223);
    int picksOfA = 0;
    constexpr int kPicks = 4000;
    for (int i = 0; i < kPicks; ++i) {
        picksOfA += controller.TryPickAvailableAdChannel()->GetName() == "A" ? 1 : 0;
    }
    // A holds a quarter of the weight, so about 1000 of the 4000 picks are expected, with 200
    // either way allowed.
    EXPECT_NEAR(picksOfA, kPicks / 4, kPicks / 20);
}

TEST(OrvAdController, RefusesEmptyDuplicateAndNegativelyWeightedChannels) {
    OrvLogCapture log;
    OrvAdController controller;
    ASSERT_TRUE(controller.RegisterAdChannel("channel_a", 2, false));
    EXPECT_TRUE(log.has("Register ad channel channel_a with weight: 2 successfully"));

    EXPECT_FALSE(controller.RegisterAdChannel("", 5, false));
    EXPECT_TRUE(log.has("RegisterAdChannel, Ad Channel name is not valid!"));
    EXPECT_FALSE(controller.RegisterAdChannel("channel_a", 7, true));
    EXPECT_TRUE(log.has("RegisterAdChannel, Duplicate channel channel_a"));
    EXPECT_FALSE(controller.RegisterAdChannel("channel_b", -3, false));
    EXPECT_TRUE(
        log.has("RegisterAdChannel, Failed to initialize adchannel channel_b with weight: -3"));

    // Adding any of the refused weights 5, 7 or -3 would have changed this total.
    EXPECT_EQ(controller.GetTotalWeight(), 2) << "refused channels add no weight";
    ASSERT_EQ(controller.GetChannels().size(), 1u);
    EXPECT_EQ(controller.GetChannels()[0]->GetWeight(), 2) << "the first registration stays";
}

TEST(OrvAdController, PicksNothingWhileDisabledOrWithoutWeight) {
    OrvLogCapture log;
    OrvAdController controller;
    // Enabled first, so the null pick comes from the empty channel list and not from the disabled
    // state.
    controller.SetEnabled(true);
    EXPECT_EQ(pickedName(controller, 0), "none") << "no channel";
    EXPECT_TRUE(log.has("TryPickAvailableAdChannel, No valid ad channel exist!"));

    controller.RegisterAdChannel("zero", 0, false);
    EXPECT_EQ(pickedName(controller, 0), "none") << "a total weight of 0";

    controller.RegisterAdChannel("A", 1, false);
    controller.SetEnabled(false);
    EXPECT_FALSE(controller.IsEnabled());
    for (long draw = 0; draw < 3; ++draw) {
        EXPECT_EQ(pickedName(controller, draw), "none");
    }
    EXPECT_TRUE(log.has("TryPickAvailableAdChannel, Ad is not enabled!"));
    // No pick has succeeded so far, so there is none to remember.
    EXPECT_EQ(controller.GetPickedChannel(), nullptr);

    controller.SetEnabled(true);
    // The zero-weight channel was registered first, yet draw 0 modulo 1 goes to A: the running sum
    // is still 0 after "zero" and first exceeds the remainder at A.
    EXPECT_EQ(pickedName(controller, 0), "A") << "a zero-weight channel is never picked";
    EXPECT_TRUE(log.has("TryPickAvailableAdChannel,  random pick ad channel A"));
}
