#pragma once

namespace eg {
class Node;
}
class GameScene;

// Opens the game's screens and queues its pop-ups. So far it only keeps the game scene and
// the root node of all screens; no screen opens yet.
class ViewManager {
public:
    static ViewManager* GetInstance();

    void preloadResources();
    // The game scene, through which the game controller reaches the game layer.
    void setGameScene(GameScene* scene) { m_pGameScene = scene; }
    GameScene* getGameScene() const { return m_pGameScene; }
    // The node under which every screen and dialog is attached.
    void SetRootNode(eg::Node* root) { m_pRootNode = root; }
    eg::Node* getRootNode() const { return m_pRootNode; }
    void hideGame();
    void showMain();

private:
    ViewManager() = default;

    GameScene* m_pGameScene = nullptr;
    eg::Node* m_pRootNode = nullptr;
};
