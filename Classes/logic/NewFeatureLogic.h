#pragma once

#include <memory>

#include "libOrvSDK/core/OrvEventListener.h"

// Points the player to a feature that has just opened. Not written yet: it listens to
// nothing.
class NewFeatureLogic : public OrvEventListener {
public:
    static std::shared_ptr<NewFeatureLogic> create();

    void registerEvents();
    void unRegisterEvents();
};
