#pragma once

#include <memory>

// The owner of the analytics trackers. No tracker is written yet.
class TrackManager {
public:
    static std::shared_ptr<TrackManager> create();
};
