#pragma once

#include "engine/app/AppHooks.h"
#include "engine/core/Size.h"

// Where the game takes control from the host: the host asks it for the drawing surface it
// needs, reports that the application has finished launching, and reports every move to the
// background and back. Between those calls the host only runs the stage's frames
// through mainLoop; while the game is in the background a frame only releases objects. It
// keeps no state of its own.
class AppDelegate : public eg::AppHooks {
public:
    static constexpr float DESIGN_WIDTH = 540.0f;
    static constexpr float DESIGN_HEIGHT = 960.0f;
    static constexpr float FRAMES_PER_SECOND = 30.0f;

    // The drawing surface the game asks for: RGBA8, depth 24, stencil 8.
    ContextAttributes contextAttributes() const override;
    // The design resolution for a window of `frame` pixels: always 960 high, and wider than
    // 540 on screens wider than 9:16.
    static eg::Size designResolutionFor(eg::Size frame);

    // Creates the runtime, dispatches the launch and runs the loading scene. The host has set
    // the resource root, the writable directory, the settings and the window size before.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;
    // One frame of `dt` seconds; the host calls it every frameInterval() seconds.
    void mainLoop(float dt);
    static float frameInterval() { return 1.0f / FRAMES_PER_SECOND; }
};
