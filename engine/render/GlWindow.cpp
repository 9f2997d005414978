#include "engine/render/GlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Diag.h"

namespace eg {

namespace {

SDL_Window* asWindow(void* window) {
    return static_cast<SDL_Window*>(window);
}

void requestContext(const AppHooks::ContextAttributes& bits) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, bits.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, bits.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, bits.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// The default window: the design shape (9:16), as tall as 960 pixels or nine tenths of the
// usable screen height, whichever is less.
void defaultSize(int& width, int& height) {
    height = 960;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        height = std::min(height, usable.h * 9 / 10);
    }
    width = height * 9 / 16;
}

}  // namespace

GlWindow::~GlWindow() {
    close();
}

bool GlWindow::open(const Config& config) {
    close();
    offscreen_ = config.offscreen;
    if (offscreen_) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Diag::log(Diag::ERROR, "render: no video: %s", SDL_GetError());
        return false;
    }
    requestContext(config.attributes);
    int width = config.width;
    int height = config.height;
    if (width <= 0 || height <= 0) {
        defaultSize(width, height);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (offscreen_) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr) {
        Diag::log(Diag::ERROR, "render: cannot open a %dx%d window: %s", width, height,
                  SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Diag::log(Diag::ERROR, "render: no OpenGL 3.3 core context: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    window_ = window;
    context_ = context;
    // The host paces frames itself; waiting for the display would fight with it.
    SDL_GL_SetSwapInterval(0);
    if (config.fullscreen) {
        setFullscreen(true);
    }
    return true;
}

void GlWindow::close() {
    if (window_ == nullptr) {
        return;
    }
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(asWindow(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    window_ = nullptr;
    context_ = nullptr;
    fullscreen_ = false;
}

std::uint32_t GlWindow::id() const {
    return window_ == nullptr ? 0 : SDL_GetWindowID(asWindow(window_));
}

void GlWindow::drawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_ != nullptr) {
        SDL_GL_GetDrawableSize(asWindow(window_), &width, &height);
    }
}

void GlWindow::windowSize(int& width, int& height) const {
    width = height = 0;
    if (window_ != nullptr) {
        SDL_GetWindowSize(asWindow(window_), &width, &height);
    }
}

// Desktop fullscreen keeps the monitor's mode and stays on the monitor the window is on.
void GlWindow::setFullscreen(bool on) {
    if (window_ == nullptr || offscreen_ || on == fullscreen_) {
        return;
    }
    if (SDL_SetWindowFullscreen(asWindow(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Diag::log(Diag::WARN, "render: fullscreen switch failed: %s", SDL_GetError());
        return;
    }
    fullscreen_ = on;
}

void GlWindow::present() {
    if (window_ != nullptr) {
        SDL_GL_SwapWindow(asWindow(window_));
    }
}

}  // namespace eg
