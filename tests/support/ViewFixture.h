#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Stage.h"
#include "engine/effects/Emitter.h"
#include "engine/nodes/SceneNode.h"
#include "engine/resources/Textures.h"
#include "engine/scenefile/SceneClassRegistry.h"
#include "engine/scenefile/TimelineSet.h"
#include "engine/services/Files.h"
#include "support/DesignStage.h"
#include "view/common/CCBRegister.h"
#include "view/common/QXCCBCache.h"
#include "view/common/QXParticleMan.h"

namespace viewtest {

// A running 540 × 960 scene, the view fixtures as the only packaged files, the game's scene
// classes registered, and empty item and particle caches.
class ViewTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.125f;  // exact in binary, so keyframe times land on frames

    void SetUp() override {
        scene = testsupport::runDesignScene(WORDLOOM_TEST_DATA_DIR "/view");
        eg::SceneClassRegistry::destroyShared();
        CCBRegister::registe();
    }

    void TearDown() override {
        QXCCBCache::Finalize();
        QXParticleMan::Clear();
        eg::Stage::instance().reset();
        eg::SceneClassRegistry::destroyShared();
        eg::Textures::instance().clear();
    }

    void frames(int count) { testsupport::tickFrames(count, FRAME); }

    // The emitters directly under `parent`.
    static std::vector<eg::Emitter*> emittersUnder(eg::Node* parent) {
        std::vector<eg::Emitter*> found;
        for (eg::Node* child : parent->children()) {
            if (auto* emitter = dynamic_cast<eg::Emitter*>(child)) {
                found.push_back(emitter);
            }
        }
        return found;
    }

    eg::SceneNode* scene = nullptr;
};

}  // namespace viewtest
