/*
 * Passes the host's life-cycle calls to the game runtime and the engine's stage. Launch sets up
 * ads, runtime, search paths and stage before it runs the loading scene; later calls tell the
 * runtime about each change and stop or restart the stage's animation.
 */
#include "base/AppDelegate.h"

#include "base/AppConfig.h"
#include "base/GameRuntime.h"
#include "engine/app/Stage.h"
#include "engine/services/Files.h"
#include "engine/services/RewardedAds.h"
#include "view/scene/LoadingScene.h"

AppDelegate::ContextAttributes AppDelegate::contextAttributes() const {
    return {8, 8, 8, 8, 24, 8};
}

eg::Size AppDelegate::designResolutionFor(eg::Size frame) {
    // A zero height gives ratio 0 and so the 540 by 960 default, instead of a division by zero. A
    // 1536 by 2048 window has ratio 0.75 and gets 720 by 960; a narrower 1080 by 2400 one stays at
    // 540 by 960.
    const float ratio = frame.height > 0.0f ? frame.width / frame.height : 0.0f;
    if (ratio >= DESIGN_WIDTH / DESIGN_HEIGHT) {
        return {ratio * DESIGN_HEIGHT, DESIGN_HEIGHT};
    }
    return {DESIGN_WIDTH, DESIGN_HEIGHT};
}

bool AppDelegate::applicationDidFinishLaunching() {
    if (eg::RewardedAds* ads = eg::RewardedAds::installed()) {
        ads->init(AppConfig::setting("admobAppId"));
    }
    std::shared_ptr<GameRuntime> runtime = GameRuntime::GetInstance();
    runtime->DidFinishLaunching();

    eg::Files::instance().setSearchPaths({"respub", "common_respub"});
    eg::Stage& stage = eg::Stage::instance();
    eg::Size design = designResolutionFor(stage.frameSize());
    stage.setDesignSize(design.width, design.height, eg::Stage::Fit::ShowAll);
    stage.setShowStats(false);
    stage.setFrameInterval(frameInterval());
    // The scene is created last, when the search paths and design size it may rely on are in
    // place.
    stage.run(LoadingScene::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // The runtime hears of the change while the stage is still animating; on return it is likewise
    // told before the animation restarts.
    GameRuntime::GetInstance()->DidEnterBackground();
    eg::Stage::instance().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    GameRuntime::GetInstance()->WillEnterForeground();
    eg::Stage::instance().startAnimation();
}

void AppDelegate::applicationWillTerminate() {
    GameRuntime::GetInstance()->WillTerminate();
}

void AppDelegate::mainLoop(float dt) {
    eg::Stage::instance().tick(dt);
}
