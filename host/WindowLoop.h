#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/render/AppWindow.h"
#include "host/HostOptions.h"
#include "host/HostPaths.h"
#include "host/HostShortcuts.h"
#include "host/ScriptRunner.h"
#include "host/WindowPlacement.h"

namespace eg {
class AppHooks;
class AppWindow;
class RenderBackend;
class SceneRenderer;
class Viewport;
}  // namespace eg

// The desktop frame loop. With a window it paces frames at the stage's interval, turns the
// window's events into the game's input (mouse → one finger in design points, keys and text
// → key events, minimise or focus loss → background, restore → foreground), keeps the host's
// own shortcuts (F11 fullscreen, Ctrl+M sound) and remembers where the player left the window
// for the next session. Headless it runs frames back to back on a fixed step with the null backend,
// or on an off-screen OpenGL surface when pictures are asked for. Either way it plays the input
// script and writes the final screenshot.
class WindowLoop : private ScriptRunner::Target {
public:
    // The smallest window, as a share of the design size: the board and tray stay usable.
    static constexpr float kSmallestScale = 2.0f / 3.0f;
    // The window's picture, below the resource root.
    static constexpr const char* kIconFile = "icons/wordloom.png";

    WindowLoop(const HostOptions& options, const HostPaths& paths,
               std::optional<ScriptRunner> script);
    ~WindowLoop() override;

    // Runs the game to the end; the process exit code.
    int run();

private:
    enum class Surface { WINDOW, OFFSCREEN, NONE };

    bool openSurface();
    void configureWindow(eg::AppWindow::Config& config);
    void rememberPlacement();
    void pressKey(int code, bool ctrl);
    void runShortcut(HostShortcuts::Action action);
    void frame(float dt);
    void pumpEvents();
    void handleEvent(const eg::WindowEvent& event);
    void handlePointer(const eg::WindowEvent& event);
    void enterBackground();
    void enterForeground();
    void refreshFrameSize();
    bool finishedRunning() const;
    eg::Viewport viewport() const;
    eg::Vec2 windowToDesign(float x, float y) const;
    void touchDown(eg::Vec2 p) { touchDown(p.x, p.y); }
    void touchMove(eg::Vec2 p) { touchMove(p.x, p.y); }
    void touchUp(eg::Vec2 p) { touchUp(p.x, p.y); }
    void wheel(eg::Vec2 p, float steps) { wheel(p.x, p.y, steps); }

    void touchDown(float x, float y) override;
    void touchMove(float x, float y) override;
    void touchUp(float x, float y) override;
    void wheel(float x, float y, float steps) override;
    void key(int code, bool ctrl) override;
    void text(const std::string& utf8) override;
    bool screenshot(const std::string& path) override;
    void background() override;
    void foreground() override;
    bool serverIdle() const override;
    bool storeIdle() const override;
    void quit() override { quitting_ = true; }

    HostOptions options_;
    std::string placementPath_;
    WindowPlacement placement_;
    std::optional<ScriptRunner> script_;
    Surface surface_ = Surface::NONE;
    std::unique_ptr<eg::AppWindow> window_;
    std::unique_ptr<eg::RenderBackend> backend_;
    std::unique_ptr<eg::SceneRenderer> renderer_;
    std::unique_ptr<eg::AppHooks> app_;
    int framesRun_ = 0;
    bool quitting_ = false;
    bool background_ = false;
    bool scriptedBackground_ = false;  // the script sent the app to the background
    bool mouseDown_ = false;
    bool screenshotFailed_ = false;
};
