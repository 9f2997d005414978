// The simulated ad network as the desktop runs it: on the stage's clock and main-thread queue,
// with its placeholder over the running scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/KeyHandler.h"
#include "engine/nodes/LayerNode.h"
#include "engine/nodes/TextNode.h"
#include "engine/services/RewardedAdsListener.h"
#include "host/NodeAdPlaceholder.h"
#include "host/NodeBannerStrip.h"
#include "host/SimulatedAds.h"
#include "support/EngineFixture.h"

namespace {

// Records the names of the events without their arguments, since these tests check order and
// timing rather than amounts.
struct Reports : eg::RewardedAdsListener {
    std::vector<std::string> seen;
    void onAdWillPresent(const std::string&) override { seen.push_back("present"); }
    void onAdReward(const std::string&, const std::string&, double) override {
        seen.push_back("reward");
    }
    void onAdWillDismiss(const std::string&) override { seen.push_back("will-dismiss"); }
    void onAdDidDismiss(const std::string&) override { seen.push_back("did-dismiss"); }
};

// A game layer that counts the touches it is offered.
struct GameLayer : eg::LayerNode {
    int touches = 0;
    bool init() override {
        if (!eg::LayerNode::init()) {
            return false;
        }
        // The layer has to ask for touches; without this the zero counts in the tests would prove
        // nothing.
        setTouchEnabled(true);
        return true;
    }
    // Returning true claims the touch. The count goes up only when nothing above has taken it
    // first.
    bool touchBegan(const eg::Touch&) override {
        ++touches;
        return true;
    }
};

// The texts of `node`'s labels, one a line.
std::string texts(eg::Node* node) {
    std::string all;
    for (eg::Node* child : node->children()) {
        // Looks at direct children alone and skips those that are not labels.
        if (auto* label = dynamic_cast<eg::TextNode*>(child)) {
            all += label->text() + "\n";
        }
    }
    return all;
}

// Takes the last child as the topmost one, which is where the tests expect a curtain or banner to
// be; an empty scene gives null.
eg::Node* topChild(eg::Node* scene) {
    return scene->children().empty() ? nullptr : scene->children().back();
}

}  // namespace

// Adds nothing to the engine fixture, which supplies the scene and frames().
class StagedAdsTest : public enginetest::EngineTest {};

TEST_F(StagedAdsTest, AVideoCoversTheSceneTakesTouchesAndReportsThroughTheFrameLoop) {
    GameLayer* game = eg::create<GameLayer>();
    scene->addChild(game);
    auto ads = SimulatedAds::onStage();
    Reports reports;
    ads->init("app");
    ads->setListener(&reports);
    ads->load("Rewarded");
    frames(30);  // one second
    ASSERT_TRUE(ads->isReady("Rewarded"));

    ads->show("Rewarded");
    eg::Node* curtain = topChild(scene);
    ASSERT_NE(curtain, game);
    EXPECT_EQ(curtain->localZOrder(), NodeAdPlaceholder::kZOrder);
    // The newline shows that the label ends with these words, while the next check allows more
    // text on the line.
    EXPECT_NE(texts(curtain).find("SIMULATED AD\n"), std::string::npos);
    EXPECT_NE(texts(curtain).find("Rewarded video"), std::string::npos);
    // The curtain is up at once, but the listener hears of it when the next frame runs the queue.
    EXPECT_TRUE(reports.seen.empty());
    frames(1);
    EXPECT_EQ(reports.seen, std::vector<std::string>{"present"});

    eg::Stage::instance().input().touchBegan(1, {270.0f, 480.0f});
    // Ends the first touch, so that the later one with id 2 starts with no other finger down.
    eg::Stage::instance().input().touchEnded(1, {270.0f, 480.0f});
    EXPECT_EQ(game->touches, 0) << "the video takes every touch";

    // At 30 frames a second this is a little over three seconds.
    frames(100);  // past the few seconds of the video
    EXPECT_EQ(topChild(scene), game);
    EXPECT_EQ(reports.seen,
              (std::vector<std::string>{"present", "reward", "will-dismiss", "did-dismiss"}));
    // The same point as before now reaches the game, so it was the curtain that held the first
    // touch back.
    eg::Stage::instance().input().touchBegan(2, {270.0f, 480.0f});
    EXPECT_EQ(game->touches, 1);
}

// At the largest text size the curtain's lines grow but stay inside the window, a margin
// from its sides.
TEST_F(StagedAdsTest, TheCurtainsLinesStayInsideTheWindowAtTheLargestTextSize) {
    auto ads = SimulatedAds::onStage();
    ads->init("app");
    ads->load("Rewarded");
    frames(30);
    ASSERT_TRUE(ads->isReady("Rewarded"));
    for (const float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        // The scale is shared by all text nodes, so it is set before the curtain is built and put
        // back to 1 at the end for the sake of later tests.
        eg::TextNode::setTextScale(scale);
        ads->show("Rewarded");
        eg::Node* curtain = topChild(scene);
        int lines = 0;
        for (eg::Node* child : curtain->children()) {
            auto* label = dynamic_cast<eg::TextNode*>(child);
            if (label == nullptr) {
                continue;
            }
            ++lines;
            // Applies the scale now, because no frame has run since show() and the width is
            // measured on the next line.
            label->refreshTextScale();
            // Ten units are kept free on both sides, so a line may be at most 20 narrower than the
            // curtain.
            EXPECT_LE(label->contentSize().width, curtain->contentSize().width - 2 * 10.0f)
                << label->text();
        }
        // Guards the loop above, which would pass without checking anything if no labels were
        // found.
        EXPECT_EQ(lines, 3);
        // Escape closes the video, so that the next scale gets a curtain of its own; a new load is
        // then needed because showing used up the last one.
        eg::Stage::instance().input().keyPressed(eg::KEY_ESCAPE);
        eg::Stage::instance().input().keyReleased(eg::KEY_ESCAPE);
        frames(2);
        ads->load("Rewarded");
        frames(30);
    }
    eg::TextNode::setTextScale(1.0f);
}

TEST_F(StagedAdsTest, KeysCutTheVideoShortAndNoKeyReachesTheGameWhileItPlays) {
    std::vector<int> gameKeys;
    auto* listener = eg::create<eg::KeyHandler>();
    listener->released = [&gameKeys](int code) { gameKeys.push_back(code); };
    eg::Node* game = eg::create<eg::Node>();
    scene->addChild(game);
    // Registered before any video is shown, so the video has to win over a handler that was there
    // first.
    eg::Stage::instance().input().addKeys(listener, game);
    auto ads = SimulatedAds::onStage();
    Reports reports;
    ads->init("app");
    ads->setListener(&reports);
    const struct {
        int key;
        std::vector<std::string> seen;
    } cases[] = {
        {eg::KEY_ENTER, {"present", "reward", "will-dismiss", "did-dismiss"}},
        {eg::KEY_ESCAPE, {"present", "will-dismiss", "did-dismiss"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        reports.seen.clear();
        ads->load("Rewarded");
        frames(30);
        ads->show("Rewarded");
        frames(1);
        // Space neither closes the video nor gets through to the game. The key that does close it
        // must not reach the game either, though the curtain is gone by the end of that call.
        eg::Stage::instance().input().keyReleased(eg::KEY_SPACE);
        eg::Stage::instance().input().keyReleased(c.key);
        EXPECT_EQ(topChild(scene), game) << "the video closed at once";
        // The closing reports are still queued when the curtain goes and need one frame to arrive.
        frames(1);
        EXPECT_EQ(reports.seen, c.seen);
        EXPECT_TRUE(gameKeys.empty()) << "the video kept the keys";
    }
    // With no video up the game hears the key, so its handler was working all along and the empty
    // lists above mean something.
    eg::Stage::instance().input().keyReleased(eg::KEY_SPACE);
    EXPECT_EQ(gameKeys, std::vector<int>{eg::KEY_SPACE});
}

TEST_F(StagedAdsTest, TheBannerIsAMarkedStripAcrossTheBottomThatTakesOnlyItsOwnTouches) {
    GameLayer* game = eg::create<GameLayer>();
    scene->addChild(game);
    NodeBannerStrip banner;
    banner.show();
    banner.show();  // once is enough
    ASSERT_NE(banner.strip(), nullptr);
    EXPECT_EQ(topChild(scene), banner.strip());
    // The game layer and one strip: the second show() added nothing.
    EXPECT_EQ(scene->childCount(), 2u);
    EXPECT_EQ(banner.strip()->position().y, 0.0f);
    EXPECT_EQ(banner.strip()->contentSize().height, NodeBannerStrip::kHeight);
    EXPECT_EQ(banner.strip()->contentSize().width, scene->contentSize().width);
    EXPECT_NE(texts(banner.strip()).find("Simulated banner ad"), std::string::npos);

    // The strip starts at y = 0, so its height is the border: five units below it is on the
    // banner, five above is on the game.
    eg::Stage::instance().input().touchBegan(1, {270.0f, NodeBannerStrip::kHeight - 5});
    eg::Stage::instance().input().touchEnded(1, {270.0f, NodeBannerStrip::kHeight - 5});
    EXPECT_EQ(game->touches, 0) << "a touch on the banner";
    eg::Stage::instance().input().touchBegan(2, {270.0f, NodeBannerStrip::kHeight + 5});
    EXPECT_EQ(game->touches, 1) << "a touch above it";

    banner.hide();
    // hide() drops the strip itself, so a pointer taken from strip() earlier must not be used
    // after it.
    EXPECT_EQ(banner.strip(), nullptr);
    EXPECT_EQ(topChild(scene), game);
}
