#include "engine/scenefile/TimelineAction.h"

namespace eg {

TimelineAction::TimelineAction(TimelineSet* set, std::shared_ptr<const Timeline> timeline,
                               float tween)
    : TimedAction(tween + timeline->length()),
      set_(set),
      timeline_(std::move(timeline)),
      tween_(tween) {}

TimelineAction* TimelineAction::clone() const {
    auto* copy = new TimelineAction(set_.get(), timeline_, tween_);
    copy->autorelease();
    return copy;
}

// Without a tween the first frame's values apply at once, so the tree never shows a frame of
// the previous state; with one, the starting values are taken now.
void TimelineAction::start(Node* target) {
    TimedAction::start(target);
    tracksAt_ = -1.0f;
    keyframesAt_ = -1.0f;
    finished_ = false;
    if (tween_ > 0.0f) {
        tweenStart_ = timeline_->captureTracks();
    } else {
        timeline_->applyTracks(-1.0f, 0.0f);
        tracksAt_ = 0.0f;
    }
}

void TimelineAction::stop() {
    if (!finished_ && set_) {
        set_->stopped(this);
    }
    TimedAction::stop();
}

void TimelineAction::update(float t) {
    const float now = t * duration();
    if (now < tween_) {
        timeline_->applyTween(tweenStart_, now / tween_);
        return;
    }
    const float time = t >= 1.0f ? timeline_->length() : now - tween_;
    timeline_->applyTracks(tracksAt_, time);
    tracksAt_ = time;
    timeline_->fireKeyframes(keyframesAt_, time, set_->root(), [this] { return set_->runs(this); });
    keyframesAt_ = time;
    if (t >= 1.0f && set_->runs(this)) {
        finished_ = true;
        set_->finished(this);
    }
}

}  // namespace eg
