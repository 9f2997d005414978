#pragma once

#include "engine/actions/Action.h"

namespace eg {

// An action spread over a duration: `update(t)` receives the progress t in [0, 1], once per
// frame, rising, and the last call is exactly 1. Subclass it for custom timed effects.
class TimedAction : public Action {
public:
    explicit TimedAction(float duration);

    float duration() const { return duration_; }
    double elapsed() const { return elapsed_; }

    TimedAction* clone() const override = 0;
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    virtual void update(float t) = 0;

private:
    float duration_;
    double elapsed_ = 0.0;
    bool done_ = false;
};

}  // namespace eg
