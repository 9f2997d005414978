/*
 * Plays each particle file in a running scene and checks that it emits from its own image and then
 * leaves the scene. SetUp must start the scene and set the search paths before a case loads its
 * effect; TearDown empties the particle and texture caches that the cases share.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Stage.h"
#include "engine/effects/Emitter.h"
#include "engine/nodes/SceneNode.h"
#include "engine/resources/Textures.h"
#include "engine/services/Files.h"
#include "view/common/QXParticleMan.h"

namespace {

// The effects the game's scene files spawn with "pf:" commands.
const char* const kShippedEffects[] = {
    "particles/coin_burst.plist",
    "particles/word_sparkle.plist",
    "particles/jar_fill.plist",
    "particles/daily_score.plist",
};

class ShippedParticlesTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        eg::Stage::instance().reset();
        scene = eg::create<eg::SceneNode>();
        eg::Stage::instance().run(scene);
        eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
        eg::Files::instance().setSearchPaths({"respub", "common_respub"});
        eg::Textures::instance().clear();
    }
    void TearDown() override {
        QXParticleMan::Clear();
        eg::Stage::instance().reset();
        eg::Textures::instance().clear();
    }
    eg::SceneNode* scene = nullptr;
};

// Each effect is a short burst with its own image that emits, then clears itself away.
TEST_P(ShippedParticlesTest, PlaysAsAShortBurstThatRemovesItself) {
    eg::Emitter* effect = QXParticleMan::LoadParticle(GetParam(), scene, {270, 480}, true);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->texture(), nullptr);
    EXPECT_GT(effect->texture()->width(), 0);
    EXPECT_GT(effect->duration(), 0.0f);
    EXPECT_LE(effect->duration(), 0.5f);
    // The effect takes itself out of the scene during the loop. This extra reference keeps it
    // alive so that particleCount() and parent() can still be read; release() gives it back.
    effect->retain();
    std::size_t most = 0;
    // 60 frames of 1/30 s make 2 s, four times the longest duration accepted above.
    for (int frame = 0; frame < 60; ++frame) {
        eg::Stage::instance().tick(1.0f / 30.0f);
        most = std::max(most, effect->particleCount());
    }
    EXPECT_GE(most, 10u);
    EXPECT_EQ(effect->parent(), nullptr) << "finished within two seconds";
    effect->release();
}

INSTANTIATE_TEST_SUITE_P(Effects, ShippedParticlesTest, ::testing::ValuesIn(kShippedEffects));

}  // namespace
