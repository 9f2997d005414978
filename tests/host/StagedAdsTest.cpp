// The simulated ad network as the desktop runs it: on the stage's clock and main-thread queue,
// with its placeholder over the running scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/LayerNode.h"
#include "engine/nodes/TextNode.h"
#include "engine/services/RewardedAdsListener.h"
#include "host/NodeAdPlaceholder.h"
#include "host/SimulatedAds.h"
#include "support/EngineFixture.h"

namespace {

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
        setTouchEnabled(true);
        return true;
    }
    bool touchBegan(const eg::Touch&) override {
        ++touches;
        return true;
    }
};

eg::Node* topChild(eg::Node* scene) {
    return scene->children().empty() ? nullptr : scene->children().back();
}

}  // namespace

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
    ASSERT_EQ(curtain->childCount(), 1u);
    auto* label = dynamic_cast<eg::TextNode*>(curtain->children()[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->text().find("Rewarded"), std::string::npos);
    EXPECT_TRUE(reports.seen.empty());
    frames(1);
    EXPECT_EQ(reports.seen, std::vector<std::string>{"present"});

    eg::Stage::instance().input().touchBegan(1, {270.0f, 480.0f});
    eg::Stage::instance().input().touchEnded(1, {270.0f, 480.0f});
    EXPECT_EQ(game->touches, 0) << "the video takes every touch";

    frames(100);  // past the few seconds of the video
    EXPECT_EQ(topChild(scene), game);
    EXPECT_EQ(reports.seen,
              (std::vector<std::string>{"present", "reward", "will-dismiss", "did-dismiss"}));
    eg::Stage::instance().input().touchBegan(2, {270.0f, 480.0f});
    EXPECT_EQ(game->touches, 1);
}
