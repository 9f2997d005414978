#pragma once

#include <memory>
#include <vector>

#include "engine/actions/TimedAction.h"
#include "engine/scenefile/Timeline.h"
#include "engine/scenefile/TimelineSet.h"

namespace eg {

// One run of a timeline on its file's root: an optional tween from the current property values
// to the timeline's first frame, then the timeline itself. Each frame brings the tracks to the
// new time and fires the keyframes passed on the way; the last frame reports the completion to
// the set. Stopped from outside, it tells the set that nothing runs any more.
class TimelineAction : public TimedAction {
public:
    TimelineAction(TimelineSet* set, std::shared_ptr<const Timeline> timeline, float tween);

    TimelineAction* clone() const override;
    void start(Node* target) override;
    void stop() override;
    void update(float t) override;

    const Timeline& timeline() const { return *timeline_; }

private:
    Retained<TimelineSet> set_;
    std::shared_ptr<const Timeline> timeline_;
    float tween_;
    std::vector<TrackCurve::Value> tweenStart_;
    float tracksAt_ = -1.0f;
    float keyframesAt_ = -1.0f;
    bool finished_ = false;
};

}  // namespace eg
