#pragma once

#include "base/QXClock.h"

namespace testsupport {

// Fixes the game's clock for one test and gives back the clock it found.
class FixedClock {
public:
    explicit FixedClock(int seconds) : wasFixed_(QXClock::isFixed()), saved_(QXClock::now()) {
        QXClock::setFixed(seconds);
    }
    ~FixedClock() {
        if (wasFixed_) {
            QXClock::setFixed(saved_);
        } else {
            QXClock::clearFixed();
        }
    }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

private:
    bool wasFixed_;
    int saved_;
};

}  // namespace testsupport
