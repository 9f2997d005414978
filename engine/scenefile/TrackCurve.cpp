#include "engine/scenefile/TrackCurve.h"

#include <algorithm>

namespace eg {

TrackCurve::TrackCurve(std::vector<Key> keys, bool stepped)
    : keys_(std::move(keys)), stepped_(stepped) {}

bool TrackCurve::sample(float time, Value& out) const {
    if (keys_.empty() || time < keys_.front().time) {
        return false;
    }
    // The segment's start is the last key at or before `time`, so of keys sharing a time the
    // later one wins: two keys at one time make a jump.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    const Key& from = *(next - 1);
    if (next == keys_.end() || stepped_) {
        out = from.value;
        return true;
    }
    const float span = next->time - from.time;
    const float progress = from.ease.apply((time - from.time) / span);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = from.value[i] + (next->value[i] - from.value[i]) * progress;
    }
    return true;
}

}  // namespace eg
