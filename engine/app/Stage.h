#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/nodes/FrameServices.h"

namespace eg {

class SceneNode;

// The director: owns the frame loop, the running scene and the viewport; the services a frame
// drives (scheduler, actions, input) are the context's FrameServices, which nodes use without
// knowing the director. The host reports the window
// (frame) size and calls `tick` once per frame; the game picks a design resolution that the
// frame shows letterboxed (show-all). A scene replacement waits for the end of the frame in
// which it was asked for, so the old scene never runs another update. `tick(dt)` is a fixed
// step: headless runs and tests drive time with it directly.
class Stage {
public:
    enum class Fit { ShowAll };

    struct FrameStats {
        std::uint64_t frames = 0;
        float lastDt = 0.0f;
        // Frames per second averaged over the last half second or so.
        float fps = 0.0f;
    };

    // The current engine context's stage.
    static Stage& instance();
    // Ends the running scene first.
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The frame services, for callers that already hold the stage.
    Scheduler& scheduler() { return FrameServices::instance().scheduler(); }
    ActionRunner& actions() { return FrameServices::instance().actions(); }
    InputRouter& input() { return FrameServices::instance().input(); }

    // ---- screen -----------------------------------------------------------------------------
    // Window size in pixels; readable before any design resolution is set.
    void setFrameSize(Size pixels);
    Size frameSize() const { return frameSize_; }
    void setDesignSize(float width, float height, Fit fit);
    Size designSize() const { return designSize_; }
    // The size of the scene in design points (the design size once one is set).
    Size winSize() const { return designSize_; }
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    // Pixels per design point, and where the design area sits in the frame (pixels, origin
    // bottom-left); outside it are the bars.
    float contentScale() const { return scale_; }
    Rect viewport() const { return viewport_; }
    // A window position in pixels (origin top-left, y down) as design points (y up).
    Vec2 frameToDesign(Vec2 pixel) const;

    // ---- frame loop -------------------------------------------------------------------------
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }
    float frameInterval() const { return frameInterval_; }
    void setShowStats(bool on) { showStats_ = on; }
    bool showStats() const { return showStats_; }
    const FrameStats& stats() const { return stats_; }

    // While stopped a tick only drains the release pool: no updates, timers or actions.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // One frame: actions, scheduler (updates, timers, main-thread queue), a pending scene
    // change, the render hook, then the release pool.
    void tick(float dt);
    // Called with the running scene at the end of every animated frame (the renderer).
    void setRenderHook(std::function<void(SceneNode&)> hook) { renderHook_ = std::move(hook); }
    // Hands the allocator's free memory back to the system at the end of this frame, once the
    // objects the frame releases are gone: the game asks for it when a level ends, when most
    // of what the old level built has just been freed. Without that, freed pages stay
    // resident until the allocator happens to reuse them.
    void returnFreeMemoryAfterFrame() { returnFreeMemory_ = true; }
    // What returns the free memory (the C library's trim by default; tests watch it).
    void setMemoryReturner(std::function<void()> returner) {
        memoryReturner_ = std::move(returner);
    }

    // Thread-safe: runs `fn` on the main thread during the next frame.
    void postToMain(std::function<void()> fn) { scheduler().postToMain(std::move(fn)); }
    // The delivery function for services that answer from worker threads (HttpPoster): posts
    // to this stage's main-thread queue.
    std::function<void(std::function<void()>)> delivery() {
        return [this](std::function<void()> fn) { postToMain(std::move(fn)); };
    }

    // ---- scenes -----------------------------------------------------------------------------
    // Starts the first scene at once: enter, then enter-transition-finished.
    void run(SceneNode* scene);
    // Swaps at the end of the current frame: the old scene exits and is cleaned up, the new
    // one enters and gets enter-transition-finished. No transition effects.
    void replace(SceneNode* scene);
    SceneNode* runningScene() const { return running_; }
    SceneNode* pendingScene() const { return pending_; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Ends the scene and drops every scheduled thing, listener and pending release, and
    // restores the defaults (shutdown, and between tests).
    void reset();

private:
    friend class Context;
    Stage();
    void updateViewport();
    void swapScene();
    void countFrame(float dt);
    void enterScene(SceneNode* scene);
    void leaveScene(SceneNode* scene);

    Size frameSize_{0.0f, 0.0f};
    Size designSize_{0.0f, 0.0f};
    float scale_ = 1.0f;
    Rect viewport_;

    float frameInterval_ = 1.0f / 60.0f;
    bool showStats_ = false;
    bool animating_ = true;
    bool quitRequested_ = false;
    FrameStats stats_;
    float fpsWindow_ = 0.0f;
    int fpsFrames_ = 0;
    std::function<void(SceneNode&)> renderHook_;
    bool returnFreeMemory_ = false;
    std::function<void()> memoryReturner_;

    SceneNode* running_ = nullptr;
    SceneNode* pending_ = nullptr;
};

}  // namespace eg
