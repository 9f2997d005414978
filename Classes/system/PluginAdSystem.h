#pragma once

#include <memory>

// The game's wrapper of the engine's rewarded-video plug-in. Keeping a video loaded is not
// written yet, so the per-frame update does nothing.
class PluginAdSystem {
public:
    static std::shared_ptr<PluginAdSystem> create();

    void update(float dt);
};
