#pragma once

#include <memory>

#include "libOrvSDK/core/OrvEventListener.h"

// Checks the server for a newer version of the game. Not written yet: it listens to
// nothing and the check finds nothing.
class VersionUpdateLogic : public OrvEventListener {
public:
    static std::shared_ptr<VersionUpdateLogic> create();

    void check();
    void registerEvents();
    void unRegisterEvents();
};
