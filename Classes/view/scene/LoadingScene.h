#pragma once

#include "engine/nodes/LayerNode.h"

namespace eg {
class SceneNode;
}

// The first scene: it shows the loading picture while the frameworks that read scene files
// are set up, and on its first frame starts the audio and hands over to the game scene.
class LoadingScene : public eg::LayerNode {
public:
    static constexpr const char* LOADING_FILE = "ccbs/loading.ccbi";

    // A stage scene holding a new loading scene as its only child.
    static eg::SceneNode* scene();

    bool init() override;
    void update(float dt) override;
};
