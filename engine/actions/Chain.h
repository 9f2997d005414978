#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/TimedAction.h"

namespace eg {

// Runs timed and instant actions one after another; its duration is their sum. When one
// frame spans several steps, each of them still finishes (update(1)) in order.
class Chain : public TimedAction {
public:
    explicit Chain(std::vector<TimedAction*> steps);
    Chain(std::initializer_list<TimedAction*> steps) : Chain(std::vector<TimedAction*>(steps)) {}

    Chain* clone() const override;
    void start(Node* target) override;
    void stop() override;
    void update(float t) override;

    std::size_t size() const { return steps_.size(); }

private:
    static float totalDuration(const std::vector<TimedAction*>& steps);

    std::vector<Retained<TimedAction>> steps_;
    std::vector<double> startsAt_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace eg
