/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL's events into the engine's
 * own. A successful open leaves the context current, which createBackend relies on to build a
 * GlBackend; each finished frame is then shown by present. Events travel from SDL's queue through
 * pollEvent or waitEvent into translate, which picks a helper by event type and drops what the
 * engine has no use for. The backend has to be destroyed before close, because its GL objects live
 * in the context that close deletes.
 */
#include "engine/render/GlWindow.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/core/Diag.h"
#include "engine/input/KeyCode.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Image.h"

namespace eg {

namespace {

SDL_Window* asWindow(void* window) {
    return static_cast<SDL_Window*>(window);
}

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both. The bit sizes are minimums; the stencil bits matter most, as GlBackend counts
// nested masks in them.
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
        // A usable height of 1080 allows 972, so 960 stays and the width is 540; a height of 800
        // gives 720 by 405. Multiplying before dividing keeps the integer result from being cut to
        // zero.
        height = std::min(height, usable.h * 9 / 10);
    }
    width = height * 9 / 16;
}

// A remembered position is kept only when the window's middle lands on one of the screens.
SDL_Point placement(const GlWindow::Config& config, int width, int height) {
    const SDL_Point centred{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                            static_cast<int>(SDL_WINDOWPOS_CENTERED)};
    if (config.x == GlWindow::Config::kCentered || config.y == GlWindow::Config::kCentered) {
        return centred;
    }
    // With a saved x of 1800 and a width of 540 the middle is at 2070, off a lone screen 1920
    // wide, so the window is centred; this rescues positions saved on a monitor that is now gone.
    const SDL_Point middle{config.x + width / 2, config.y + height / 2};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) {
            return {config.x, config.y};
        }
    }
    return centred;
}

void setIcon(SDL_Window* window, const Image& icon) {
    // The surface only points at the icon's pixels, and freeing it leaves them alone. SDL makes
    // its own copy for the window, so neither the surface nor the image has to outlive this call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(icon.data()), icon.width(), icon.height(), 32, icon.width() * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Diag::log(Diag::WARN, "render: the window icon is not set: %s", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// Sanitizer builds keep the graphics driver loaded once a context has loaded it: unloaded
// when the context goes, its one-off allocations would reach the leak report at exit without
// the driver's name, which the report's suppressions match. Other builds leave it alone.
void keepDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    // RTLD_NOLOAD makes dlopen touch only libraries already in memory, so this must run after the
    // context exists. A library that is not loaded just yields null, which is ignored.
    for (const char* library :
         {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libEGL_mesa.so.0", "libGLX_mesa.so.0"}) {
        dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
#endif
}

// SDL's key symbols as the engine's key codes; 0 for keys the game does not hear.
int engineKey(SDL_Keycode key) {
    // SDL numbers the letters, digits and F1 to F12 consecutively and the engine's codes are taken
    // to do the same: the letter c becomes KEY_A + 2.
    if (key >= SDLK_a && key <= SDLK_z) {
        return KEY_A + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return KEY_0 + (key - SDLK_0);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return KEY_F1 + (key - SDLK_F1);
    }
    switch (key) {
        case SDLK_BACKSPACE:
            return KEY_BACKSPACE;
        case SDLK_TAB:
            return KEY_TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KEY_ENTER;
        // Escape is the desktop's back key: it closes the top dialog or pauses.
        case SDLK_ESCAPE:
            return KEY_BACK;
        case SDLK_SPACE:
            return KEY_SPACE;
        case SDLK_LEFT:
            return KEY_LEFT;
        case SDLK_RIGHT:
            return KEY_RIGHT;
        case SDLK_UP:
            return KEY_UP;
        case SDLK_DOWN:
            return KEY_DOWN;
        case SDLK_PAGEUP:
            return KEY_PAGE_UP;
        case SDLK_PAGEDOWN:
            return KEY_PAGE_DOWN;
        default:
            return 0;
    }
}

bool windowChange(const SDL_WindowEvent& window, WindowEvent& out) {
    switch (window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        // Losing focus counts as going to the background even if the window stays visible.
        // Minimising a focused window can report both events, so the receiver may get BACKGROUND
        // twice in a row.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.type = WindowEvent::Type::BACKGROUND;
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.type = WindowEvent::Type::FOREGROUND;
            return true;
        // SDL sends this one for resizes made by the program as well as by the user. The event
        // carries no size; the receiver asks windowSize or drawableSize.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.type = WindowEvent::Type::RESIZED;
            return true;
        case SDL_WINDOWEVENT_MOVED:
            out.type = WindowEvent::Type::MOVED;
            return true;
        default:
            return false;
    }
}

bool mouseButton(const SDL_MouseButtonEvent& button, WindowEvent::Type type, WindowEvent& out) {
    if (button.button != SDL_BUTTON_LEFT) {
        return false;
    }
    out.type = type;
    // Mouse positions are in window units, not pixels, and on a high-density screen the two
    // differ.
    out.x = static_cast<float>(button.x);
    out.y = static_cast<float>(button.y);
    return true;
}

// Tab with Shift held is the engine's back-tab; its release reports the key its press did,
// whichever of Tab and Shift the player lets go first (`tabDownAs` remembers it).
int tabKey(const SDL_KeyboardEvent& key, WindowEvent::Type type, int& tabDownAs) {
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    const int now = shift ? KEY_BACK_TAB : KEY_TAB;
    if (type == WindowEvent::Type::KEY_DOWN) {
        tabDownAs = now;
        return now;
    }
    // Shift+Tab pressed, then Shift let go first: the release alone would look like KEY_TAB, but
    // the remembered KEY_BACK_TAB is reported, so no key seems stuck. A release whose press was
    // never seen falls back to the current Shift state.
    const int pressed = tabDownAs != 0 ? tabDownAs : now;
    tabDownAs = 0;
    return pressed;
}

bool keyChange(const SDL_KeyboardEvent& key, WindowEvent::Type type, WindowEvent& out,
               int& tabDownAs) {
    // X reports Tab with Shift as a key of its own (ISO_Left_Tab); its place tells it is Tab.
    const bool tab = key.keysym.scancode == SDL_SCANCODE_TAB || key.keysym.sym == SDLK_TAB;
    out.key = tab ? tabKey(key, type, tabDownAs) : engineKey(key.keysym.sym);
    out.type = type;
    out.ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    // A key without an engine code gives false even though the other fields are filled in, and
    // translate's callers then skip the event.
    return out.key != 0;
}

bool wheelTurn(const SDL_MouseWheelEvent& wheel, WindowEvent& out) {
    int x = 0;
    int y = 0;
    // The position is asked for separately, so it is where the pointer is when the event is
    // translated.
    SDL_GetMouseState(&x, &y);
    // With reversed scrolling SDL marks the event as flipped and negates its values; multiplying
    // by -1 restores the wheel's own direction, so a flipped -2 becomes 2 steps.
    const float flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    out.type = WindowEvent::Type::WHEEL;
    out.x = static_cast<float>(x);
    out.y = static_cast<float>(y);
    out.steps = flip * static_cast<float>(wheel.y);
    return true;
}

// The engine's form of an SDL event; false for events the game does not hear.
bool translate(const SDL_Event& event, WindowEvent& out, int& tabDownAs) {
    // Callers pass the same object again and again, so it is cleared first to keep fields of the
    // last event out of this one.
    out = WindowEvent{};
    switch (event.type) {
        case SDL_QUIT:
            out.type = WindowEvent::Type::QUIT;
            return true;
        case SDL_WINDOWEVENT:
            return windowChange(event.window, out);
        case SDL_MOUSEBUTTONDOWN:
            return mouseButton(event.button, WindowEvent::Type::MOUSE_DOWN, out);
        case SDL_MOUSEBUTTONUP:
            return mouseButton(event.button, WindowEvent::Type::MOUSE_UP, out);
        case SDL_MOUSEMOTION:
            out.type = WindowEvent::Type::MOUSE_MOVE;
            out.x = static_cast<float>(event.motion.x);
            out.y = static_cast<float>(event.motion.y);
            return true;
        case SDL_MOUSEWHEEL:
            return wheelTurn(event.wheel, out);
        case SDL_KEYDOWN:
            return keyChange(event.key, WindowEvent::Type::KEY_DOWN, out, tabDownAs);
        case SDL_KEYUP:
            return keyChange(event.key, WindowEvent::Type::KEY_UP, out, tabDownAs);
        case SDL_TEXTINPUT:
            // Typed text arrives apart from the key events, so one key press can yield both a
            // KEY_DOWN and a TEXT event.
            out.type = WindowEvent::Type::TEXT;
            out.text = event.text.text;
            return true;
        default:
            return false;
    }
}

}  // namespace

bool GlWindow::displayAvailable(std::string& why) {
    // A variable set to an empty string counts as unset.
    const auto unset = [](const char* name) {
        const char* value = std::getenv(name);
        return value == nullptr || value[0] == '\0';
    };
    // Without any display named, probing the drivers only prints their complaints.
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER")) {
        why = "no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are unset)";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display to open the game window on: ") + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // The offscreen and dummy drivers start without trouble but show nothing, so a successful init
    // is not proof enough. The driver's name is compared before the video system is shut down.
    const bool visible = driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
                         std::strcmp(driver, "dummy") != 0 && SDL_GetNumVideoDisplays() > 0;
    // SDL counts inits of a subsystem, so this undoes only the probe's own and leaves an open
    // window working.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!visible) {
        why = "no display to open the game window on (the display named is unreachable)";
    }
    return visible;
}

GlWindow::~GlWindow() {
    close();
}

bool GlWindow::open(const Config& config) {
    // Opening again replaces the earlier window. Each failure below releases what was acquired so
    // far and returns false, leaving the object closed.
    close();
    offscreen_ = config.offscreen;
    if (offscreen_) {
        // SDL picks its video driver during init, so the hint has to be set before it.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Diag::log(Diag::ERROR, "render: no video: %s", SDL_GetError());
        return false;
    }
    requestContext(config.attributes);
    int width = config.width;
    int height = config.height;
    // If either side is missing both are replaced, so a given width is not combined with a default
    // height.
    if (width <= 0 || height <= 0) {
        defaultSize(width, height);
    }
    // An offscreen window keeps the exact size asked for, without being raised to the minimum.
    if (!offscreen_) {
        width = std::max(width, config.minWidth);
        height = std::max(height, config.minHeight);
    }
    // High-density support lets the drawable have more pixels than the window has units, which is
    // why the two sizes are read by separate methods.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (offscreen_) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    const SDL_Point position = placement(config, width, height);
    SDL_Window* window =
        SDL_CreateWindow(config.title.c_str(), position.x, position.y, width, height, flags);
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
    keepDriverLoaded();
    // Stored only once nothing can fail any more: close takes a null window_ to mean there is
    // nothing to release.
    window_ = window;
    context_ = context;
    if (!offscreen_ && config.minWidth > 0 && config.minHeight > 0) {
        SDL_SetWindowMinimumSize(window, config.minWidth, config.minHeight);
    }
    if (config.icon != nullptr && !config.icon->empty()) {
        setIcon(window, *config.icon);
    }
    // The host paces frames itself; waiting for the display would fight with it.
    SDL_GL_SetSwapInterval(0);
    if (config.fullscreen) {
        // Has to follow the assignment of window_, since setFullscreen does nothing without a
        // window.
        setFullscreen(true);
    }
    return true;
}

void GlWindow::close() {
    if (window_ == nullptr) {
        return;
    }
    // The context goes before the window it was made for, and the final call balances the init in
    // open. Closing twice is harmless because window_ is null the second time.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(asWindow(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    window_ = nullptr;
    context_ = nullptr;
    // A newly opened window starts out windowed; a stale true would make setFullscreen(true)
    // return without switching.
    fullscreen_ = false;
}

std::unique_ptr<RenderBackend> GlWindow::createBackend() {
    auto backend = std::make_unique<GlBackend>();
    // init makes GL calls and needs a current context, so the window is checked first. The result
    // is null in either failure.
    if (window_ == nullptr || !backend->init()) {
        return nullptr;
    }
    return backend;
}

void GlWindow::drawableSize(int& width, int& height) const {
    // Pixels, the unit the frame is drawn in; both sides are 0 without a window.
    width = height = 0;
    if (window_ != nullptr) {
        SDL_GL_GetDrawableSize(asWindow(window_), &width, &height);
    }
}

void GlWindow::windowSize(int& width, int& height) const {
    // Window units, the same ones mouse events use.
    width = height = 0;
    if (window_ != nullptr) {
        SDL_GetWindowSize(asWindow(window_), &width, &height);
    }
}

void GlWindow::windowPosition(int& x, int& y) const {
    x = y = 0;
    if (window_ != nullptr) {
        SDL_GetWindowPosition(asWindow(window_), &x, &y);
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
    // Changed only after SDL agreed, so a failed switch can be tried again.
    fullscreen_ = on;
}

void GlWindow::present() {
    if (window_ != nullptr) {
        SDL_GL_SwapWindow(asWindow(window_));
    }
}

bool GlWindow::pollEvent(WindowEvent& event) {
    SDL_Event raw;
    // Skips events the engine does not hear instead of stopping at them, so false means the queue
    // is empty. The event may have been overwritten even then.
    while (SDL_PollEvent(&raw) != 0) {
        if (translate(raw, event, tabDownAs_)) {
            return true;
        }
    }
    return false;
}

bool GlWindow::waitEvent(WindowEvent& event, int timeoutMs) {
    SDL_Event raw;
    // Waits for one event only. If it is one the engine ignores, the rest of the queue is searched
    // without waiting, so false can come back before the timeout is over.
    if (SDL_WaitEventTimeout(&raw, timeoutMs) != 0 && translate(raw, event, tabDownAs_)) {
        return true;
    }
    return pollEvent(event);
}

}  // namespace eg

// The window plug-in's entry: a closed window, opened by its caller.
extern "C" eg::AppWindow* wordloom_create_window() {
    // The caller owns the object and has to delete it. C linkage keeps the function's name
    // unmangled, so it can be looked up by that name in a loaded library.
    return new eg::GlWindow();
}
