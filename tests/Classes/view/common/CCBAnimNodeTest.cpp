/*
 * Tests the life cycle of pooled animation items: created from a scene file, put on stage, taken
 * off by a timeline, then reclaimed and handed out again. Leaving the parent does not free an item
 * by itself; QXCCBCache::Update has to run afterwards, so the tests step frames first and then
 * call it. The cache is static and shared by items of the same file, which is why the checks
 * compare both pointers and counts. A counting subclass covers event registration, and a death
 * test covers a file with the wrong root.
 */
#include "view/common/CCBAnimNode.h"

#include <gtest/gtest.h>

#include "engine/nodes/TextNode.h"
#include "support/ViewFixture.h"
#include "view/common/QXCCBUtils.h"

namespace {

using viewtest::ViewTest;

constexpr const char* kItem = "ccbs/items/self_remove.ccbi";

class CCBAnimNodeTest : public ViewTest {};

TEST_F(CCBAnimNodeTest, RemoveSelfReturnsTheItemToItsPoolAndTheNextCreateHandsItOut) {
    CCBAnimNode* item = CCBAnimNode::CreateWithCache(kItem, false);
    scene->addChild(item);
    frames(1);
    item->PlayAnimation("leave");
    EXPECT_EQ(item->lastAnimation(), "leave");
    frames(3);  // the keyframe at 0.25 fires on the third frame
    EXPECT_EQ(item->parent(), nullptr);
    // The item has already left its parent, yet it counts as in use until the cache is updated.
    EXPECT_EQ(QXCCBCache::InUseCount(kItem), 1);

    frames(1);
    QXCCBCache::Update();
    EXPECT_TRUE(QXCCBCache::IsFree(kItem, item));
    EXPECT_EQ(QXCCBCache::InUseCount(kItem), 0);

    CCBAnimNode* again = CCBAnimNode::CreateWithCache(kItem, false);
    EXPECT_EQ(again, item);
    EXPECT_EQ(QXCCBCache::FreeCount(kItem), 0);
    // The item last ran "leave", so "spin" here shows that handing it out restarts the auto-play
    // timeline.
    EXPECT_EQ(GetRunningCCBAnimation(again), "spin") << "a reused item runs its auto-play again";
}

TEST_F(CCBAnimNodeTest, AnItemStillOnStageStaysInUse) {
    CCBAnimNode* item = CCBAnimNode::CreateWithCache(kItem, false);
    scene->addChild(item);
    frames(2);
    // Update passes over an item that still has a parent, so the next create has to build a second
    // one and the in-use count becomes 2.
    QXCCBCache::Update();
    EXPECT_FALSE(QXCCBCache::IsFree(kItem, item));
    CCBAnimNode* second = CCBAnimNode::CreateWithCache(kItem, false);
    EXPECT_NE(second, item);
    EXPECT_EQ(QXCCBCache::InUseCount(kItem), 2);
}

TEST_F(CCBAnimNodeTest, RemoveOnCompleteLeavesTheParentOnceAndThenForgetsTheCallback) {
    CCBAnimNode* item = CCBAnimNode::CreateWithCache(kItem, true);
    EXPECT_TRUE(item->isRemoveOnComplete());
    scene->addChild(item);
    item->PlayAnimation("pulse");
    frames(3);
    EXPECT_EQ(item->parent(), nullptr);
    frames(1);
    QXCCBCache::Update();
    ASSERT_TRUE(QXCCBCache::IsFree(kItem, item));

    // Handed out again without the request: completing a timeline keeps it in place.
    CCBAnimNode* again = CCBAnimNode::CreateWithCache(kItem, false);
    // The same object comes back, so a remove-on-complete request left over from its first use
    // would take it off stage again below.
    ASSERT_EQ(again, item);
    scene->addChild(again);
    again->PlayAnimation("pulse");
    frames(3);
    EXPECT_EQ(again->parent(), scene);
}

TEST_F(CCBAnimNodeTest, SetsLabelsByMemberNameAndReportsTimelineLengths) {
    CCBAnimNode* item = CCBAnimNode::CreateWithCache(kItem, false);
    item->SetLabelText("m_pText", "42");
    EXPECT_EQ(dynamic_cast<eg::TextNode*>(item->helper().GetVar("m_pText"))->text(), "42");
    EXPECT_FLOAT_EQ(item->GetAnimationLength("leave"), 0.25f);
    // An unknown timeline name gives length 0 rather than an error.
    EXPECT_FLOAT_EQ(item->GetAnimationLength("none"), 0.0f);
}

// Subscriptions see the item on stage in both directions.
class CountingItem : public CCBAnimNode {
public:
    int registered = 0;
    int unregistered = 0;
    // The running state is recorded inside the callbacks, since it changes once entering or
    // leaving is over.
    bool runningAtRegister = false;
    bool runningAtUnregister = false;
    void registerEvents() override {
        ++registered;
        runningAtRegister = isRunning();
    }
    void unRegisterEvents() override {
        ++unregistered;
        runningAtUnregister = isRunning();
    }
};

TEST_F(CCBAnimNodeTest, RegistersEventsAfterEnteringAndDropsThemBeforeLeaving) {
    auto* item = eg::create<CountingItem>();
    scene->addChild(item);
    // Registration happens within addChild, with no frame needed, because the scene is already
    // running.
    EXPECT_EQ(item->registered, 1);
    EXPECT_TRUE(item->runningAtRegister);
    item->removeFromParent(false);
    EXPECT_EQ(item->unregistered, 1);
    EXPECT_TRUE(item->runningAtUnregister);
}

TEST_F(CCBAnimNodeTest, AFileWhoseRootIsNoItemStopsTheProgram) {
    // The pattern accepts any line number, so edits to the source file don't break the test.
    EXPECT_DEATH(CCBAnimNode::CreateWithCache("ccbs/plain_node.ccbi", false),
                 "Classes/view/common/CCBAnimNode:[0-9]+\nAssertion failed: szFileName "
                 "ccbs/plain_node.ccbi\nError: failed to load anim node");
}

}  // namespace
