#pragma once

#include "engine/nodes/LayerNode.h"

namespace eg {
class SceneNode;
}
class GameLayer;

// The one scene of the game after loading: it is never replaced. Every screen and dialog
// lives under its root node, beside the game layer that holds the puzzle screen. Its
// per-frame update drives the game's systems in a fixed order.
class GameScene : public eg::LayerNode {
public:
    // A stage scene holding a new game scene as its only child.
    static eg::SceneNode* scene();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    eg::Node* getRootNode() const { return m_pRootNode; }
    GameLayer* getGameLayer() const { return m_pGameLayer; }

private:
    void finishLoadingAhead();

    eg::Node* m_pRootNode = nullptr;
    GameLayer* m_pGameLayer = nullptr;
};
