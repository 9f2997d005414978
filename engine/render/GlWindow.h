#pragma once

#include <cstdint>
#include <string>

#include "engine/render/AppWindow.h"

namespace eg {

// The SDL2 window with its OpenGL 3.3 core context, with the buffer sizes the application
// asks for (the stencil bits serve clipping). It can also run off-screen, with no display at all,
// so headless runs can still take screenshots. It owns the window, the context and the switch to
// and from fullscreen, and turns SDL's events into the engine's. It is built into the window
// plug-in, with the OpenGL backend.
class GlWindow : public AppWindow {
public:
    GlWindow() = default;
    ~GlWindow() override;
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // False, with `why`, when the video system cannot start or only SDL's invisible drivers
    // are left.
    bool displayAvailable(std::string& why) override;

    bool open(const Config& config) override;
    void close() override;
    bool isOpen() const override { return window_ != nullptr; }
    std::unique_ptr<RenderBackend> createBackend() override;

    void drawableSize(int& width, int& height) const override;
    void windowSize(int& width, int& height) const override;
    void windowPosition(int& x, int& y) const override;

    void setFullscreen(bool on) override;
    bool isFullscreen() const override { return fullscreen_; }

    void present() override;

    bool pollEvent(WindowEvent& event) override;
    bool waitEvent(WindowEvent& event, int timeoutMs) override;

private:
    void* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool offscreen_ = false;
    // The engine key the Tab key held down was reported as (Tab or back-tab), 0 when up.
    int tabDownAs_ = 0;
};

}  // namespace eg
