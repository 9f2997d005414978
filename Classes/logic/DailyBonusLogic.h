#pragma once

#include <memory>

#include "libOrvSDK/core/OrvEventListener.h"

// Gives the once-a-day bonus. Not written yet: it listens to nothing and the check gives
// nothing.
class DailyBonusLogic : public OrvEventListener {
public:
    static std::shared_ptr<DailyBonusLogic> create();

    void check();
    void registerEvents();
    void unRegisterEvents();
};
