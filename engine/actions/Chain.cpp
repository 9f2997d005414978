/*
 * Maps one progress value onto a row of steps. The constructor records when each step begins;
 * `update` turns t into elapsed seconds and walks on from `current_`, starting, updating and
 * stopping steps as their time passes.
 */
#include "engine/actions/Chain.h"

#include "engine/core/Diag.h"

namespace eg {

namespace {

// In seconds; absorbs the rounding between float progress and the summed start times.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

float Chain::totalDuration(const std::vector<TimedAction*>& steps) {
    float total = 0.0f;
    for (const TimedAction* step : steps) {
        total += step ? step->duration() : 0.0f;
    }
    return total;
}

Chain::Chain(std::vector<TimedAction*> steps) : TimedAction(totalDuration(steps)) {
    double at = 0.0;
    for (TimedAction* step : steps) {
        if (!step) {
            Diag::assertion("Chain: null step skipped");
            continue;
        }
        steps_.emplace_back(step);
        startsAt_.push_back(at);
        at += step->duration();
    }
}

Chain* Chain::clone() const {
    std::vector<TimedAction*> copies;
    copies.reserve(steps_.size());
    for (const auto& step : steps_) {
        copies.push_back(step->clone());
    }
    return create<Chain>(std::move(copies));
}

void Chain::start(Node* target) {
    TimedAction::start(target);
    current_ = 0;
    currentStarted_ = false;
}

void Chain::stop() {
    if (currentStarted_ && current_ < steps_.size()) {
        steps_[current_]->stop();
    }
    currentStarted_ = false;
    TimedAction::stop();
}

// With steps of 1 s and 3 s, t = 0.5 means 2 s: the first step is finished and the second gets (2
// - 1) / 3, about 0.33.
void Chain::update(float t) {
    const double now = static_cast<double>(t) * duration();
    while (current_ < steps_.size() && target_) {
        TimedAction& step = *steps_[current_];
        if (!currentStarted_) {
            step.start(target_);
            currentStarted_ = true;
        }
        const double end = startsAt_[current_] + step.duration();
        // A step of zero length always ends here, so the division below never sees a zero
        // duration.
        if (t >= 1.0f || now + kTimeEpsilon >= end) {
            step.update(1.0f);
            step.stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        const double local = (now - startsAt_[current_]) / step.duration();
        // The tolerance can start a step slightly early, which would make its progress negative.
        step.update(static_cast<float>(local < 0.0 ? 0.0 : local));
        break;
    }
}

}  // namespace eg
