/*
 * Queries and plays timelines through the free functions that take a plain node pointer. A node
 * built from a scene file answers by timeline name; on a node without timelines, playing,
 * measuring and looking up all stop the program, while asking for the running timeline just gives
 * an empty string.
 */
#include "view/common/QXCCBUtils.h"

#include <gtest/gtest.h>

#include "support/ViewFixture.h"
#include "view/common/QXCCBCache.h"

namespace {

using viewtest::ViewTest;

class QXCCBUtilsTest : public ViewTest {};

TEST_F(QXCCBUtilsTest, PlaysAndDescribesTheTimelinesOfABuiltFile) {
    eg::Node* node = QXCCBCache::LoadCCB("ccbs/items/self_remove.ccbi");
    EXPECT_TRUE(HasCCBAnimation(node, "leave"));
    EXPECT_FALSE(HasCCBAnimation(node, "Disappear"));
    EXPECT_FLOAT_EQ(GetCCBAnimationLength(node, "pulse"), 0.25f);
    PlayCCBAnimation(node, "pulse", 0.0f);
    EXPECT_EQ(GetRunningCCBAnimation(node), "pulse");
    EXPECT_EQ(GetRunningCCBAnimation(eg::create<eg::Node>()), "");
}

TEST_F(QXCCBUtilsTest, ANodeWithoutTimelinesIsNotASceneFileNode) {
    eg::Node* plain = eg::create<eg::Node>();
    EXPECT_DEATH(PlayCCBAnimation(plain, "show", 0.0f),
                 "Classes/view/common/QXCCBUtils:[0-9]+\nError: Not ccb node!");
    EXPECT_DEATH(GetCCBAnimationLength(plain, "show"), "Error: Not ccb node!");
    EXPECT_DEATH(HasCCBAnimation(plain, "show"), "Error: Not ccb node!");
}

}  // namespace
