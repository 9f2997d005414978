#pragma once

namespace eg {

// What the host asks of the game around the application's life. The host calls these; on
// entering the background it stops the stage's animation after the game's handler, and on
// returning it starts it again after the game's handler.
class AppHooks {
public:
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
    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;
};

}  // namespace eg
