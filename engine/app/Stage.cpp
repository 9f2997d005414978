/*
 * Drives one frame at a time and holds the scenes through two manually retained pointers, one
 * running and one pending. A replacement waits in the pending pointer until swapScene moves it
 * over in the middle of a tick. Frame size and design size both feed updateViewport, whose scale
 * and bars frameToDesign undoes for window positions.
 */
#include "engine/app/Stage.h"

#include <malloc.h>

#include <algorithm>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Diag.h"
#include "engine/core/ReleasePool.h"
#include "engine/nodes/SceneNode.h"

namespace eg {

Stage& Stage::instance() {
    return Context::current().get<Stage>();
}

namespace {

void trimHeap() {
    malloc_trim(0);
}

}  // namespace

// The frame services are made first, so they end after the stage and its scene.
Stage::Stage() : memoryReturner_(&trimHeap) {
    FrameServices::instance();
}

Stage::~Stage() {
    reset();
}

// ---- screen ---------------------------------------------------------------------------------

void Stage::setFrameSize(Size pixels) {
    frameSize_ = pixels;
    // Until a design size is set, the frame size stands in for it, giving a scale of 1; later
    // resizes keep the design size and change the scale.
    if (designSize_.width <= 0.0f || designSize_.height <= 0.0f) {
        designSize_ = pixels;
    }
    updateViewport();
}

void Stage::setDesignSize(float width, float height, Fit) {
    if (width <= 0.0f || height <= 0.0f) {
        Diag::assertion("Invalid parameters.");
        return;
    }
    designSize_ = {width, height};
    updateViewport();
}

// Show-all: one uniform scale that fits the whole design area, centred; the rest are bars.
void Stage::updateViewport() {
    if (designSize_.width <= 0.0f || designSize_.height <= 0.0f) {
        scale_ = 1.0f;
        viewport_ = {0.0f, 0.0f, frameSize_.width, frameSize_.height};
        FrameServices::instance().setWinSize(designSize_);
        return;
    }
    // The smaller ratio wins so that neither side overflows: an 800x480 design in a 1600x1200
    // frame gets min(2, 2.5) = 2, hence 1600x960 with bars of 120 above and below.
    scale_ = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    const float width = designSize_.width * scale_;
    const float height = designSize_.height * scale_;
    viewport_ = {(frameSize_.width - width) * 0.5f, (frameSize_.height - height) * 0.5f, width,
                 height};
    FrameServices::instance().setWinSize(designSize_);
}

// Under show-all the whole design area is on screen.
Size Stage::visibleSize() const {
    return designSize_;
}

Vec2 Stage::visibleOrigin() const {
    return {0.0f, 0.0f};
}

Vec2 Stage::frameToDesign(Vec2 pixel) const {
    // A design size set before the frame size leaves the scale at 0, which must not be divided by.
    if (scale_ <= 0.0f) {
        return {};
    }
    // With a frame 1200 high, a bar of 120 and scale 2, pixel y 100 becomes (1100 - 120) / 2 =
    // 490. That is above a 480 design: points in the bars are not clamped.
    const float fromBottom = frameSize_.height - pixel.y;
    return {(pixel.x - viewport_.origin.x) / scale_, (fromBottom - viewport_.origin.y) / scale_};
}

// ---- frame loop -----------------------------------------------------------------------------

void Stage::tick(float dt) {
    if (animating_) {
        actions().tick(dt);
        scheduler().tick(dt);
        // Swapping before the render hook means the new scene is the one drawn in this frame.
        swapScene();
        if (renderHook_ && running_) {
            renderHook_(*running_);
        }
        countFrame(dt);
    }
    ReleasePool::instance().drain();
    // The flag is cleared before the call, so one request trims once.
    if (std::exchange(returnFreeMemory_, false) && memoryReturner_) {
        memoryReturner_();
    }
}

void Stage::countFrame(float dt) {
    ++stats_.frames;
    stats_.lastDt = dt;
    fpsWindow_ += dt;
    ++fpsFrames_;
    // The window closes after at least half a second: 30 frames over 0.5 s give 60.
    if (fpsWindow_ >= 0.5f) {
        stats_.fps = static_cast<float>(fpsFrames_) / fpsWindow_;
        fpsWindow_ = 0.0f;
        fpsFrames_ = 0;
    }
}

// ---- scenes ---------------------------------------------------------------------------------

void Stage::run(SceneNode* scene) {
    if (!scene) {
        Diag::assertion("Argument must be non-nil");
        return;
    }
    if (running_) {
        Diag::assertion("running scene should be null");
        replace(scene);
        return;
    }
    // This reference belongs to running_ and is given back by swapScene or reset.
    scene->retain();
    running_ = scene;
    enterScene(scene);
}

void Stage::replace(SceneNode* scene) {
    if (!scene) {
        Diag::assertion("Argument must be non-nil");
        return;
    }
    if (!running_) {
        run(scene);
        return;
    }
    // Retained before the waiting scene is released, because both may be the same object. A
    // waiting scene displaced here gets no enter or exit calls.
    scene->retain();
    if (pending_) {
        pending_->release();
    }
    pending_ = scene;
}

void Stage::swapScene() {
    if (!pending_) {
        return;
    }
    SceneNode* old = running_;
    // The pending reference moves over without another retain. pending_ is emptied before the
    // scene callbacks run, so a replace made inside them is kept for the next swap.
    running_ = std::exchange(pending_, nullptr);
    if (old) {
        leaveScene(old);
        old->release();
    }
    enterScene(running_);
}

void Stage::enterScene(SceneNode* scene) {
    input().setScene(scene);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Stage::leaveScene(SceneNode* scene) {
    input().setScene(nullptr);
    scene->onExit();
    scene->cleanup();
}

void Stage::reset() {
    if (pending_) {
        std::exchange(pending_, nullptr)->release();
    }
    if (running_) {
        SceneNode* old = std::exchange(running_, nullptr);
        leaveScene(old);
        old->release();
    }
    ReleasePool::instance().drain();
    FrameServices::instance().clear();
    frameSize_ = designSize_ = {0.0f, 0.0f};
    scale_ = 1.0f;
    viewport_ = {};
    frameInterval_ = 1.0f / 60.0f;
    showStats_ = false;
    animating_ = true;
    quitRequested_ = false;
    stats_ = {};
    fpsWindow_ = 0.0f;
    fpsFrames_ = 0;
    renderHook_ = nullptr;
    returnFreeMemory_ = false;
    memoryReturner_ = &trimHeap;
}

}  // namespace eg
