#pragma once

#include <functional>

#include "engine/actions/TimedAction.h"

// Reports an action's progress to a function, so counters and bars can follow a timed (and
// eased) run without an action class of their own.
class QXProgressCallback : public eg::TimedAction {
public:
    using Function = std::function<void(float progress)>;

    QXProgressCallback(float duration, Function fn)
        : eg::TimedAction(duration), m_function(std::move(fn)) {}

    // Autoreleased; `fn` hears the progress from 0 to 1, once per frame, ending at exactly 1.
    static QXProgressCallback* create(float duration, Function fn);

    QXProgressCallback* clone() const override;
    void update(float t) override;

private:
    Function m_function;
};
