#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/app/AppHooks.h"
#include "engine/render/WindowEvent.h"

namespace eg {

class Image;
class RenderBackend;

// The game window, its drawing surface and its events, as the host sees them. The real one
// (SDL2 and OpenGL) lives in a plug-in library that `create()` opens on first use, so a run
// without a window or pictures never loads the window system, the graphics driver or the
// sound servers SDL itself links.
class AppWindow {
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

    // A window of the window plug-in, not yet open; null (logged) when the plug-in is missing.
    static std::unique_ptr<AppWindow> create();

    virtual ~AppWindow() = default;

    // Whether a real display can show a window: false, with `why`, when there is none.
    virtual bool displayAvailable(std::string& why) = 0;

    // Opens the window and makes its context current; false (logged) on failure.
    virtual bool open(const Config& config) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The renderer drawing into this window's context; null (logged) when the context lacks
    // what it needs. Only for an open window.
    virtual std::unique_ptr<RenderBackend> createBackend() = 0;

    // The drawable size in pixels and the window size in screen units (they differ on
    // high-density screens).
    virtual void drawableSize(int& width, int& height) const = 0;
    virtual void windowSize(int& width, int& height) const = 0;
    virtual void windowPosition(int& x, int& y) const = 0;

    virtual void setFullscreen(bool on) = 0;
    virtual bool isFullscreen() const = 0;
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }

    virtual void present() = 0;

    // The next waiting event; false when there is none. `waitEvent` first sleeps up to
    // `timeoutMs` for one.
    virtual bool pollEvent(WindowEvent& event) = 0;
    virtual bool waitEvent(WindowEvent& event, int timeoutMs) = 0;
};

}  // namespace eg
