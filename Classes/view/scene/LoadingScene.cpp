#include "view/scene/LoadingScene.h"

#include "audio/QXAudioManager.h"
#include "base/FatalAssert.h"
#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "engine/app/Stage.h"
#include "engine/nodes/SceneNode.h"
#include "engine/scenefile/SceneFileReader.h"
#include "logic/DisplaySettingLogic.h"
#include "logic/LogicManager.h"
#include "logic/SettingLogic.h"
#include "view/ccb_items/CharNode.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/QXCCBCache.h"
#include "view/common/ViewManager.h"
#include "view/scene/GameScene.h"

namespace {

const Logger& logger() {
    static const Logger instance("LoadingScene");
    return instance;
}

// The loading picture: the scene file, read with nobody receiving its bindings. Null when
// the file cannot be read.
eg::Node* readLoadingFile() {
    eg::SceneFileReader reader;
    return reader.readFile(LoadingScene::LOADING_FILE, eg::Stage::instance().winSize());
}

}  // namespace

eg::SceneNode* LoadingScene::scene() {
    eg::SceneNode* scene = eg::create<eg::SceneNode>();
    scene->addChild(eg::create<LoadingScene>());
    return scene;
}

bool LoadingScene::init() {
    CCBDialogManager::Initialize();
    QXCCBCache::Initialize();
    ViewManager::GetInstance()->preloadResources();
    logger().info("LoadingScene::init");
    if (!eg::LayerNode::init()) {
        logger().error("Failed to init Layer");
        return false;
    }
    eg::Node* picture = readLoadingFile();
    if (picture == nullptr) {
        logger().error("loading.ccbi load failed");
        QX_FATAL("loading.ccbi load failed");
    }
    addChild(picture);
    // The letter tile's file is read and one tile built now, while the puzzle tables are still
    // being deciphered; the first puzzle takes that tile from the pool.
    QXCCBCache::PreLoadCCB(CharNode::FILE, 1);
    onEachFrame();
    logger().info("LoadingScene::init, finished");
    return true;
}

void LoadingScene::update(float) {
    // Runs once: the scene is replaced at the end of this frame.
    stopEachFrame();
    QXAudioManager::Initialize();
    GameRuntime::GetInstance()->getLogicManager()->getSettingLogic()->applyMusicSound();
    DisplaySettingLogic::apply();
    QXAudioManager::playMusic(QXAudioManager::MS_UI);
    eg::Stage::instance().replace(GameScene::scene());
}
