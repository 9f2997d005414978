#pragma once

#include <string>

#include "engine/render/AppWindow.h"

// The window's size, position and fullscreen switch as the player last left them, kept in a
// small JSON file in the configuration folder so that the next session opens the same way.
// A file that cannot be read as a placement is ignored with a warning; the session's end
// writes a fresh one over it.
struct WindowPlacement {
    static constexpr const char* kFileName = "window.json";

    int x = eg::AppWindow::Config::kCentered;
    int y = eg::AppWindow::Config::kCentered;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    // The placement kept at `path`; false when there is none (quietly) or it is damaged
    // (logged as a warning).
    static bool load(const std::string& path, WindowPlacement& out);
    // Replaces the file at `path` in one step, creating its folder; false (logged) on failure.
    bool save(const std::string& path) const;
};
