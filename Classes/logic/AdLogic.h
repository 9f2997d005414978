#pragma once

#include <memory>

#include "libOrvSDK/core/OrvAdListener.h"

// Decides when interstitial ads show and receives the host's ad reports. Not written yet: it
// only stands as the game's ad listener.
class AdLogic : public OrvAdListener {
public:
    static std::shared_ptr<AdLogic> create();

    void init();
};
