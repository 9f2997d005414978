#pragma once

namespace eg {

// What the host asks of the application around its life: the drawing surface it needs, the
// end of launching, and every move to the background and back. The host opens its window
// with `contextAttributes()`, then calls the rest; the application keeps the stage's
// animation in step (stopped in the background, running again in the foreground).
class AppHooks {
public:
    // Bits per channel of the drawing surface.
    struct ContextAttributes {
        int red = 8;
        int green = 8;
        int blue = 8;
        int alpha = 8;
        int depth = 24;
        // Clipping nodes draw through the stencil buffer.
        int stencil = 8;
    };

    virtual ~AppHooks() = default;

    virtual ContextAttributes contextAttributes() const { return {}; }
    // False ends the application.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The session ends normally (window closed, quit, frames or script done).
    virtual void applicationWillTerminate() = 0;
};

}  // namespace eg
