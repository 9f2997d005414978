#pragma once

#include <string>
#include <vector>

#include "engine/app/Stage.h"
#include "engine/core/Object.h"
#include "engine/nodes/SceneNode.h"
#include "engine/resources/Textures.h"
#include "engine/services/Files.h"

namespace testsupport {

// Resets the stage to the 540 × 960 design screen running a fresh scene, makes `root` (with
// `searchPaths`) the only packaged files and empties the texture cache. Returns the scene.
inline eg::SceneNode* runDesignScene(const std::string& root,
                                     const std::vector<std::string>& searchPaths = {}) {
    eg::Stage& stage = eg::Stage::instance();
    stage.reset();
    stage.setFrameSize({540.0f, 960.0f});
    stage.setDesignSize(540.0f, 960.0f, eg::Stage::Fit::ShowAll);
    eg::SceneNode* scene = eg::create<eg::SceneNode>();
    stage.run(scene);
    eg::Files::instance().setResourceRoot(root);
    eg::Files::instance().setSearchPaths(searchPaths);
    eg::Textures::instance().clear();
    return scene;
}

// Runs `count` frames of `dt` seconds each.
inline void tickFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        eg::Stage::instance().tick(dt);
    }
}

}  // namespace testsupport
