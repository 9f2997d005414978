// Index: [SECTION] set-up, [SECTION] frames, [SECTION] window events, [SECTION] input.
#include "host/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "audio/QXAudioManager.h"
#include "base/AppDelegate.h"
#include "base/Logger.h"
#include "engine/app/Stage.h"
#include "engine/nodes/SceneNode.h"
#include "engine/render/AppWindow.h"
#include "engine/render/Image.h"
#include "engine/render/NullBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Viewport.h"
#include "engine/services/Files.h"
#include "host/DesktopHost.h"
#include "network/GameNetwork.h"

namespace {

const Logger& logger() {
    static const Logger log("host");
    return log;
}

// A headless run without a frame count or a script draws this many frames.
constexpr int kDefaultHeadlessFrames = 1;
// Longer pauses (a dragged window, a debugger) are not replayed as one huge step.
constexpr float kLongestStep = 0.25f;
// In the background nothing is drawn: the loop sleeps this long for the window's next event.
constexpr int kBackgroundWaitMs = 100;

using Clock = std::chrono::steady_clock;

float secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<float>(to - from).count();
}

// An absent script counts as one that takes no pictures.
bool scriptTakesPictures(const std::optional<ScriptRunner>& script) {
    return script && script->takesScreenshots();
}

}  // namespace

// [SECTION] set-up

WindowLoop::WindowLoop(const HostOptions& options, const HostPaths& paths,
                       std::optional<ScriptRunner> script)
    : options_(options),
      placementPath_(paths.config + "/" + WindowPlacement::kFileName),
      script_(std::move(script)) {}

// Tears down from user to provider. The stage goes first because its render hook captures this
// object and draws through renderer_; the renderer holds a reference to the backend, and the
// backend may have come from the window. The members' own destruction order would release app_
// first, so the order is spelled out here.
WindowLoop::~WindowLoop() {
    eg::Stage::instance().reset();
    renderer_.reset();
    backend_.reset();
    window_.reset();
}

// Opens the surface, launches the game, runs frames until finishedRunning, then shuts down and
// takes the final picture. It returns 1 when the surface or the launch fails or when a screenshot
// failed, otherwise 0.
int WindowLoop::run() {
    // The application first: it names the drawing surface the window is opened with.
    app_ = std::make_unique<AppDelegate>();
    if (!openSurface()) {
        return 1;
    }
    eg::SceneRenderer::installTextMeasurer();
    renderer_ = std::make_unique<eg::SceneRenderer>(*backend_);
    eg::Stage& stage = eg::Stage::instance();
    // The viewport is worked out again at each draw, so a resize takes effect without installing
    // the hook anew.
    stage.setRenderHook([this](eg::SceneNode& scene) { renderer_->render(scene, viewport()); });
    // Done before the launch, so the stage already has its frame size when the game starts up.
    refreshFrameSize();

    if (!app_->applicationDidFinishLaunching()) {
        logger().error("the game did not launch");
        return 1;
    }
    // Taken after the launch, so loading time does not count towards the first step.
    Clock::time_point last = Clock::now();
    while (!finishedRunning()) {
        // Without a window this fixed step stands, which keeps headless runs independent of the
        // machine's speed. With one, the measured time replaces it.
        float dt = stage.frameInterval();
        if (surface_ == Surface::WINDOW) {
            pumpEvents();
            const Clock::time_point now = Clock::now();
            // A two-second stall thus advances the game by 0.25 seconds.
            dt = std::min(secondsBetween(last, now), kLongestStep);
            last = now;
        }
        frame(dt);
        if (surface_ == Surface::WINDOW) {
            // Sleeps off what is left of the frame, counted from the moment its events were
            // handled. With an interval of 16.7 ms and 6 ms of work, 10.7 ms remain and the cast
            // makes that a 10 ms sleep. A millisecond or less is not worth a sleep, and a late
            // frame gives a negative value and goes straight on.
            const float left = stage.frameInterval() - secondsBetween(last, Clock::now());
            if (left > 0.001f) {
                std::this_thread::sleep_for(
                    std::chrono::milliseconds(static_cast<int>(left * 1000)));
            }
        }
    }
    app_->applicationWillTerminate();
    if (surface_ == Surface::WINDOW) {
        // Reads the window once more before saving, so the file holds its state at exit even if
        // the last change brought no move or resize event.
        rememberPlacement();
        placement_.save(placementPath_);
    }
    // The final picture needs the running scene and the renderer, both of which last until the
    // destructor. Its failure gives exit code 1 although the game itself ran to the end.
    if (!options_.screenshot.empty() && !screenshot(options_.screenshot)) {
        return 1;
    }
    logger().info("wordloom exiting after %d frames", framesRun_);
    // A failed screenshot from the script does not stop the run; it shows up only here, in the
    // exit code.
    return screenshotFailed_ ? 1 : 0;
}

// A window for players; headless runs draw off-screen only when a picture is wanted.
bool WindowLoop::openSurface() {
    // Pictures can be asked for on the command line or by the script, and either one rules out the
    // null backend.
    const bool wantsPictures = !options_.screenshot.empty() || scriptTakesPictures(script_);
    surface_ = !options_.headless ? Surface::WINDOW
               : wantsPictures    ? Surface::OFFSCREEN
                                  : Surface::NONE;
    // Nothing is shown: images need only their size, not their decoded pixels.
    if (surface_ == Surface::NONE) {
        backend_ = std::make_unique<eg::NullBackend>(eg::NullBackend::Images::SIZE_ONLY);
        return true;
    }
    eg::AppWindow::Config config;
    config.title = "Wordloom";
    config.attributes = app_->contextAttributes();
    config.width = options_.windowWidth;
    config.height = options_.windowHeight;
    config.fullscreen = options_.fullscreen;
    config.offscreen = surface_ == Surface::OFFSCREEN;
    // A width of 0 means that no size was asked for, so width and height are both taken from the
    // design size. A window resolves its 0 in configureWindow instead.
    if (config.offscreen && config.width == 0) {
        config.width = static_cast<int>(AppDelegate::DESIGN_WIDTH);
        config.height = static_cast<int>(AppDelegate::DESIGN_HEIGHT);
    }
    eg::Image icon;
    if (surface_ == Surface::WINDOW) {
        configureWindow(config);
        // config keeps a pointer to icon, which is why icon is declared outside this block: it
        // must outlive the call to open. A missing picture costs only a warning.
        const std::vector<std::uint8_t> png = eg::Files::instance().getDataFromFile(kIconFile);
        if (icon.decodePng(png)) {
            config.icon = &icon;
        } else {
            logger().warn("no window icon: %s is missing or unreadable", kIconFile);
        }
    }
    window_ = eg::AppWindow::create();
    if (window_ && window_->open(config)) {
        backend_ = window_->createBackend();
    }
    // One test covers three failures: no window object, a window that did not open, and a window
    // that gave no backend.
    if (!backend_) {
        logger().error(surface_ == Surface::WINDOW
                           ? "cannot open the game window (no display? try --headless)"
                           : "cannot draw off-screen, so no screenshot can be taken");
        return false;
    }
    // Records where the window really opened, which may differ from what was asked for. Off-screen
    // this does nothing.
    rememberPlacement();
    return true;
}

// The remembered placement, unless the command line asks for a size or fullscreen; never
// smaller than the smallest usable window.
void WindowLoop::configureWindow(eg::AppWindow::Config& config) {
    WindowPlacement remembered;
    // Without a readable file config keeps the command line's values. With one, the remembered
    // position applies even when the command line sets the size, width and height are replaced as
    // a pair, and fullscreen is on if either side wants it.
    if (WindowPlacement::load(placementPath_, remembered)) {
        placement_ = remembered;
        config.x = remembered.x;
        config.y = remembered.y;
        if (config.width == 0) {
            config.width = remembered.width;
            config.height = remembered.height;
        }
        config.fullscreen = config.fullscreen || remembered.fullscreen;
    }
    // Two thirds of the design size: a design width of 720 would give a minimum of 480.
    config.minWidth = static_cast<int>(AppDelegate::DESIGN_WIDTH * kSmallestScale);
    config.minHeight = static_cast<int>(AppDelegate::DESIGN_HEIGHT * kSmallestScale);
}

// A fullscreen window keeps the size and position it had before, so leaving fullscreen in
// the next session lands where the player left the window.
void WindowLoop::rememberPlacement() {
    // An off-screen surface also has a window_, but its size must not replace the player's
    // placement.
    if (!window_ || surface_ != Surface::WINDOW) {
        return;
    }
    placement_.fullscreen = window_->isFullscreen();
    if (!placement_.fullscreen) {
        window_->windowSize(placement_.width, placement_.height);
        window_->windowPosition(placement_.x, placement_.y);
    }
}

// [SECTION] frames

void WindowLoop::frame(float dt) {
    eg::Stage& stage = eg::Stage::instance();
    // When the window itself went to the background, the script pauses until it returns. When the
    // script sent the app there, it must keep running, or it could never reach its own step back
    // to the foreground.
    if (script_ && (!background_ || scriptedBackground_)) {
        script_->beforeFrame(dt, *this);
    }
    stage.tick(dt);
    backend_->checkErrors(__FILE__, __func__, __LINE__);
    // An off-screen surface has no one to show the frame to, and a stage that is not animating has
    // nothing new to show.
    if (window_ && surface_ == Surface::WINDOW && stage.isAnimating()) {
        window_->present();
    }
    // Background passes count as well, so a frame limit also ends a run that stays in the
    // background.
    ++framesRun_;
}

// The checks run from strongest to weakest: a quit request, then an explicit frame count, even if
// the script has steps left. After those, a window stays open until something quits, while a
// headless run ends with its script or, lacking one, after the default number of frames.
bool WindowLoop::finishedRunning() const {
    if (quitting_ || eg::Stage::instance().quitRequested()) {
        return true;
    }
    if (options_.frames) {
        return framesRun_ >= *options_.frames;
    }
    if (surface_ == Surface::WINDOW) {
        return false;
    }
    return script_ ? script_->finished() : framesRun_ >= kDefaultHeadlessFrames;
}

eg::Viewport WindowLoop::viewport() const {
    const eg::Stage& stage = eg::Stage::instance();
    return eg::Viewport(stage.designSize().width, stage.designSize().height,
                        static_cast<int>(stage.frameSize().width),
                        static_cast<int>(stage.frameSize().height));
}

void WindowLoop::refreshFrameSize() {
    // These values stand only when there is no window; otherwise drawableSize overwrites both. It
    // reports pixels, which on a dense display can outnumber the window's own units.
    int width = options_.windowWidth > 0 ? options_.windowWidth
                                         : static_cast<int>(AppDelegate::DESIGN_WIDTH);
    int height = options_.windowHeight > 0 ? options_.windowHeight
                                           : static_cast<int>(AppDelegate::DESIGN_HEIGHT);
    if (window_) {
        window_->drawableSize(width, height);
    }
    // A drawable of 0 by 0 is stored as 1 by 1, so the stage is never given an empty frame.
    eg::Stage::instance().setFrameSize(
        {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))});
}

// Draws the scene again rather than reading back the last frame, since a window's back buffer need
// not survive being presented. Each failure also sets screenshotFailed_, which is never cleared
// and so decides the exit code.
bool WindowLoop::screenshot(const std::string& path) {
    eg::SceneNode* scene = eg::Stage::instance().runningScene();
    eg::Image picture;
    if (scene == nullptr || !renderer_) {
        logger().error("no scene to take a screenshot of");
        screenshotFailed_ = true;
        return false;
    }
    renderer_->render(*scene, viewport());
    if (!backend_->readPixels(picture) || !picture.writePng(path)) {
        logger().error("cannot write the screenshot %s", path.c_str());
        screenshotFailed_ = true;
        return false;
    }
    logger().info("screenshot written to %s", path.c_str());
    return true;
}

// [SECTION] window events

void WindowLoop::pumpEvents() {
    eg::WindowEvent event;
    // Blocking here keeps a background run from spinning. The event that ends the wait is handled
    // at once, and the loop below drains the rest without blocking.
    if (background_ && window_->waitEvent(event, kBackgroundWaitMs)) {
        handleEvent(event);
    }
    while (window_->pollEvent(event)) {
        handleEvent(event);
    }
}

void WindowLoop::handleEvent(const eg::WindowEvent& event) {
    using Type = eg::WindowEvent::Type;
    switch (event.type) {
        case Type::QUIT:
            // Only a flag: the current pass still runs its frame, then the loop ends and the
            // normal shutdown and saving follow.
            quitting_ = true;
            break;
        case Type::BACKGROUND:
            enterBackground();
            break;
        case Type::FOREGROUND:
            enterForeground();
            break;
        case Type::RESIZED:
            refreshFrameSize();
            rememberPlacement();
            break;
        case Type::MOVED:
            rememberPlacement();
            break;
        case Type::MOUSE_DOWN:
        case Type::MOUSE_MOVE:
        case Type::MOUSE_UP:
            handlePointer(event);
            break;
        case Type::WHEEL:
            wheel(windowToDesign(event.x, event.y), event.steps);
            break;
        case Type::KEY_DOWN:
            pressKey(event.key, event.ctrl);
            break;
        case Type::KEY_UP:
            // The press of a shortcut key was kept from the game, so its release is kept back too;
            // the game would otherwise see a release without a press.
            if (HostShortcuts::forKey(event.key, event.ctrl) == HostShortcuts::Action::NONE) {
                eg::Stage::instance().input().keyReleased(event.key);
            }
            break;
        case Type::TEXT:
            text(event.text);
            break;
    }
}

// The left button is one finger: a press starts a touch, moves count only while it is down.
void WindowLoop::handlePointer(const eg::WindowEvent& event) {
    const eg::Vec2 at = windowToDesign(event.x, event.y);
    switch (event.type) {
        case eg::WindowEvent::Type::MOUSE_DOWN:
            if (!mouseDown_) {
                mouseDown_ = true;
                touchDown(at);
            }
            break;
        case eg::WindowEvent::Type::MOUSE_MOVE:
            if (mouseDown_) {
                touchMove(at);
            }
            break;
        case eg::WindowEvent::Type::MOUSE_UP:
            // A release without a recorded press is dropped, for instance when going to the
            // background has already cancelled the touch.
            if (mouseDown_) {
                mouseDown_ = false;
                touchUp(at);
            }
            break;
        default:
            break;
    }
}

// The game's handler runs first, then the stage stops drawing (both inside the delegate).
void WindowLoop::enterBackground() {
    // Repeated events, such as a focus loss followed by a minimise, reach the delegate once.
    if (background_) {
        return;
    }
    background_ = true;
    // The release may happen while the window is away, so the touch is cancelled before the game
    // is told. Clearing the flag also stops a late release from ending a touch that no longer
    // exists.
    if (mouseDown_) {
        mouseDown_ = false;
        eg::Stage::instance().input().touchCancelled(0, {0, 0});
    }
    app_->applicationDidEnterBackground();
}

void WindowLoop::enterForeground() {
    if (!background_) {
        return;
    }
    background_ = false;
    app_->applicationWillEnterForeground();
}

void WindowLoop::background() {
    // Set even if the window is already in the background, in which case enterBackground does
    // nothing but the script may go on.
    scriptedBackground_ = true;
    enterBackground();
}

void WindowLoop::foreground() {
    scriptedBackground_ = false;
    enterForeground();
}

bool WindowLoop::serverIdle() const {
    const auto network = GameNetwork::getInstance();
    // Both must be clear: an empty queue alone does not mean that the last request has been
    // answered.
    return network->queuedRequests().empty() && !network->isRequestInFlight();
}

// The desktop host's simulated store; a run without it owes no store report.
bool WindowLoop::storeIdle() const {
    // The cast gives null both when no host is installed and when it is of another type, and
    // either counts as idle.
    auto* host = dynamic_cast<DesktopHost*>(OrvHost::Installed());
    return host == nullptr || host->store().isIdle();
}

// [SECTION] input
// Scripts give design points; window events arrive in window units from the top-left corner.

eg::Vec2 WindowLoop::windowToDesign(float x, float y) const {
    // Needs window_, so it is for window events only. Window units become pixels first, then
    // design points: with 800 units across 1600 pixels, x = 100 becomes pixel 200 before
    // frameToDesign. An empty window falls back to a factor of 1 rather than dividing by zero.
    int windowWidth = 0, windowHeight = 0, pixelsWide = 0, pixelsHigh = 0;
    window_->windowSize(windowWidth, windowHeight);
    window_->drawableSize(pixelsWide, pixelsHigh);
    const float sx = windowWidth > 0 ? static_cast<float>(pixelsWide) / windowWidth : 1.0f;
    const float sy = windowHeight > 0 ? static_cast<float>(pixelsHigh) / windowHeight : 1.0f;
    eg::Vec2 design;
    viewport().frameToDesign(x * sx, y * sy, design.x, design.y);
    return design;
}

void WindowLoop::touchDown(float x, float y) {
    // Mouse and script share finger 0, so a move, end or cancel refers to the touch begun here.
    eg::Stage::instance().input().touchBegan(0, {x, y});
}

void WindowLoop::touchMove(float x, float y) {
    eg::Stage::instance().input().touchMoved(0, {x, y});
}

void WindowLoop::touchUp(float x, float y) {
    eg::Stage::instance().input().touchEnded(0, {x, y});
}

void WindowLoop::wheel(float x, float y, float steps) {
    eg::Stage::instance().input().wheel({x, y}, steps);
}

// A script's key is a whole stroke, pressed and released in one call. The release follows the same
// shortcut rule as a key event from the window.
void WindowLoop::key(int code, bool ctrl) {
    pressKey(code, ctrl);
    if (HostShortcuts::forKey(code, ctrl) == HostShortcuts::Action::NONE) {
        eg::Stage::instance().input().keyReleased(code);
    }
}

// Either the game or the host gets a key, not both. SWALLOW also takes the host branch, where it
// does nothing but keep the key from the game.
void WindowLoop::pressKey(int code, bool ctrl) {
    const HostShortcuts::Action action = HostShortcuts::forKey(code, ctrl);
    if (action == HostShortcuts::Action::NONE) {
        eg::Stage::instance().input().keyPressed(code);
    } else {
        runShortcut(action);
    }
}

void WindowLoop::runShortcut(HostShortcuts::Action action) {
    switch (action) {
        case HostShortcuts::Action::TOGGLE_FULLSCREEN:
            // Scripts can send this shortcut in a headless run, where there may be no window or
            // only an off-screen one.
            if (window_ && surface_ == Surface::WINDOW) {
                window_->toggleFullscreen();
            }
            break;
        case HostShortcuts::Action::TOGGLE_MUTE:
            QXAudioManager::setSessionMuted(!QXAudioManager::isSessionMuted());
            logger().info("sound %s", QXAudioManager::isSessionMuted() ? "off" : "on");
            break;
        case HostShortcuts::Action::NONE:
        case HostShortcuts::Action::SWALLOW:
            break;
    }
}

void WindowLoop::text(const std::string& utf8) {
    eg::Stage::instance().input().textInput(utf8);
}
