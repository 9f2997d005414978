#include "track/TrackManager.h"

std::shared_ptr<TrackManager> TrackManager::create() {
    return std::make_shared<TrackManager>();
}
