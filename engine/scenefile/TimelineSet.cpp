/*
 * Keeps a file's timelines and lets one of them run at a time on the root node. play replaces the
 * running one with a fresh TimelineAction; that action reports back through finished at its last
 * frame, or through stopped when cut short, which clears running_. The action also checks running_
 * before firing further keyframes, so clearing it silences the action at once.
 */
#include "engine/scenefile/TimelineSet.h"

#include "engine/core/Diag.h"
#include "engine/nodes/Node.h"
#include "engine/scenefile/TimelineAction.h"

namespace eg {

TimelineSet* TimelineSet::of(const Node* node) {
    return node ? dynamic_cast<TimelineSet*>(node->userObject()) : nullptr;
}

void TimelineSet::add(std::shared_ptr<const Timeline> timeline) {
    timelines_.push_back(std::move(timeline));
}

const Timeline* TimelineSet::find(const std::string& name) const {
    for (const auto& timeline : timelines_) {
        if (timeline->name() == name) {
            return timeline.get();
        }
    }
    return nullptr;
}

float TimelineSet::length(const std::string& name) const {
    const Timeline* timeline = find(name);
    return timeline ? timeline->length() : 0.0f;
}

std::vector<std::string> TimelineSet::names() const {
    std::vector<std::string> names;
    for (const auto& timeline : timelines_) {
        names.push_back(timeline->name());
    }
    return names;
}

bool TimelineSet::play(const std::string& name, float tween) {
    std::shared_ptr<const Timeline> timeline;
    for (const auto& candidate : timelines_) {
        if (candidate->name() == name) {
            timeline = candidate;
        }
    }
    if (!timeline) {
        Diag::log(Diag::ERROR, "no timeline named \"%s\"", name.c_str());
        return false;
    }
    stop();
    auto* action = new TimelineAction(this, std::move(timeline), tween);
    action->autorelease();
    // Set before run, because update fires keyframes and reports completion only while runs finds
    // this action here.
    running_ = action;
    root_->run(action);
    return true;
}

bool TimelineSet::playAutoPlay() {
    return !autoPlay_.empty() && play(autoPlay_);
}

void TimelineSet::stop() {
    if (TimelineAction* action = running_) {
        // Cleared before the action is stopped, so its call to stopped no longer matches and
        // changes nothing.
        running_ = nullptr;
        root_->stopAction(action);
    }
}

const std::string& TimelineSet::runningName() const {
    static const std::string NONE;
    return running_ ? running_->timeline().name() : NONE;
}

// Completion order: the timeline stops running and becomes the last completed one, the
// completion callback hears of it, then a chained timeline starts unless the callback already
// started one.
void TimelineSet::finished(TimelineAction* action) {
    running_ = nullptr;
    const std::string name = action->timeline().name();
    const std::string next = action->timeline().next();
    lastCompleted_ = name;
    if (completion_) {
        // Called through a copy, since the callback may replace or clear completion_ and would
        // otherwise destroy the function it is running in.
        const Completion completion = completion_;
        completion(name);
    }
    if (!running_ && !next.empty()) {
        play(next);
    }
}

void TimelineSet::stopped(TimelineAction* action) {
    // A late report from a replaced action must not clear its successor.
    if (running_ == action) {
        running_ = nullptr;
    }
}

}  // namespace eg
