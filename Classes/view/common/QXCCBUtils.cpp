/*
 * Finds the timeline set attached to a node and forwards each request to it. Playing, length and
 * existence queries go through timelinesOf, which stops the program when the node has no set.
 */
#include "view/common/QXCCBUtils.h"

#include "base/FatalAssert.h"
#include "engine/scenefile/TimelineSet.h"

namespace {

eg::TimelineSet& timelinesOf(eg::Node* node) {
    eg::TimelineSet* timelines = eg::TimelineSet::of(node);
    if (timelines == nullptr) {
        QX_FATAL("Not ccb node!");
    }
    return *timelines;
}

}  // namespace

void PlayCCBAnimation(eg::Node* node, const std::string& name, float tween) {
    timelinesOf(node).play(name, tween);
}

float GetCCBAnimationLength(eg::Node* node, const std::string& name) {
    return timelinesOf(node).length(name);
}

bool HasCCBAnimation(eg::Node* node, const std::string& name) {
    return timelinesOf(node).has(name);
}

// Asks TimelineSet directly, not through timelinesOf, so a node without timelines is a normal case
// here.
std::string GetRunningCCBAnimation(eg::Node* node) {
    const eg::TimelineSet* timelines = eg::TimelineSet::of(node);
    return timelines != nullptr ? timelines->runningName() : std::string();
}
