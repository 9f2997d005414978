#include "view/scene/GameScene.h"

#include "audio/QXAudioManager.h"
#include "base/GameRuntime.h"
#include "common/CommonLogic.h"
#include "common/EngineLogic.h"
#include "engine/app/Stage.h"
#include "engine/nodes/SceneNode.h"
#include "network/GameNetwork.h"
#include "table/CTableSystem.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/QXCCBCache.h"
#include "view/common/ViewManager.h"
#include "view/scene/GameLayer.h"

namespace {

// Trees the item pool builds ahead of use in one frame: a small share of a frame's time, so
// the level list's cells are ready within a second of the first screen.
constexpr int kPreloadTreesPerFrame = 16;

}  // namespace

eg::SceneNode* GameScene::scene() {
    eg::SceneNode* scene = eg::create<eg::SceneNode>();
    scene->addChild(eg::create<GameScene>());
    return scene;
}

bool GameScene::init() {
    if (!eg::LayerNode::init()) {
        return false;
    }
    ViewManager* views = ViewManager::GetInstance();
    views->setGameScene(this);

    eg::Stage& stage = eg::Stage::instance();
    m_pRootNode = eg::create<eg::Node>();
    m_pRootNode->setPosition(stage.visibleOrigin());
    m_pRootNode->setContentSize(stage.visibleSize());
    addChild(m_pRootNode);
    views->SetRootNode(m_pRootNode);

    m_pGameLayer = eg::create<GameLayer>();
    m_pRootNode->addChild(m_pGameLayer, 0);
    views->hideGame();

    CCBDialogManager::InitScene(m_pRootNode);
    onEachFrame();
    return true;
}

void GameScene::onEnterTransitionDidFinish() {
    eg::LayerNode::onEnterTransitionDidFinish();
    GameRuntime::GetInstance()->onEnterGameScene();
}

void GameScene::update(float dt) {
    CommonLogic::getInstance()->getEngineLogic()->update(dt);
    GameNetwork::getInstance()->update();
    QXAudioManager::Update(dt);
    eg::LayerNode::update(dt);
    QXCCBCache::Update();
    GameRuntime::GetInstance()->Update(dt);
    finishLoadingAhead();
}

// What the start left for the frames after the first one: the tables no screen has read yet
// (deciphered meanwhile on helper threads) enter the registry, and the item pool builds the
// trees asked for at loading, a few per frame.
void GameScene::finishLoadingAhead() {
    Singleton<CTableSystem>::GetInstancePtr()->RunPendingLoads();
    QXCCBCache::BuildPreloads(kPreloadTreesPerFrame);
}
