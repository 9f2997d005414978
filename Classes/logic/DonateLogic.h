#pragma once

#include <memory>

#include "libOrvSDK/core/OrvEventListener.h"

// Decides when the donation prompt comes. Not written yet: it listens to nothing and
// never prompts.
class DonateLogic : public OrvEventListener {
public:
    static std::shared_ptr<DonateLogic> create();

    void registerEvents();
    void unRegisterEvents();

    // A donation completed while the donation screen was open.
    void buySucc();
};
