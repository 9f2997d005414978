#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/app/AppHooks.h"

namespace eg {

class Image;

// The SDL2 window with its OpenGL 3.3 core context, with the buffer sizes the application
// asks for (the stencil bits serve clipping). It can also run off-screen, with no display at all,
// so headless runs can still take screenshots. The host reads the window's events itself; this
// class only owns the window, the context and the switch to and from fullscreen.
class GlWindow {
public:
    struct Config {
        static constexpr int kCentered = std::numeric_limits<int>::min();

        // The caller names its window.
        std::string title;
        // 0: a 9:16 window that fits the screen.
        int width = 0;
        int height = 0;
        // Where the window's top-left corner goes on the screen; kCentered: the middle of the
        // first screen. A position off every screen is centred instead.
        int x = kCentered;
        int y = kCentered;
        // The window never gets smaller than this (a smaller size asked for is raised to it).
        int minWidth = 0;
        int minHeight = 0;
        // The picture the desktop shows for the window (taskbar, switcher); none when null.
        const Image* icon = nullptr;
        bool fullscreen = false;
        // No window on screen: rendering goes to an off-screen surface of the given size.
        bool offscreen = false;
        // The drawing surface the application asks for.
        AppHooks::ContextAttributes attributes;
    };

    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Whether a real display can show a window: false, with `why`, when the video system
    // cannot start or only SDL's invisible drivers are left.
    static bool displayAvailable(std::string& why);

    // Opens the window and makes its context current; false (logged) on failure.
    bool open(const Config& config);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // The SDL window id, for matching window events.
    std::uint32_t id() const;
    // The drawable size in pixels and the window size in screen units (they differ on
    // high-density screens).
    void drawableSize(int& width, int& height) const;
    void windowSize(int& width, int& height) const;
    void windowPosition(int& x, int& y) const;

    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    bool isFullscreen() const { return fullscreen_; }

    void present();

private:
    void* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool offscreen_ = false;
};

}  // namespace eg
