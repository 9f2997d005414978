#pragma once

#include <memory>

// Gives the once-a-day bonus. Not written yet: the check gives nothing.
class DailyBonusLogic {
public:
    static std::shared_ptr<DailyBonusLogic> create();

    void check();
};
