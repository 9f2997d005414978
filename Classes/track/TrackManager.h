#pragma once

#include <memory>

class AFTracker;
class FBTracker;
class FirebaseTracker;
class ServerTracker;
class TalkingDataTracker;

// The owner of the analytics trackers. They are made in a fixed order, so an event several of
// them take reaches them in that order (TalkingData, the server, Facebook, Firebase,
// AppsFlyer), and are ended in the reverse order.
class TrackManager {
public:
    static std::shared_ptr<TrackManager> create();
    TrackManager();
    ~TrackManager();
    TrackManager(const TrackManager&) = delete;
    TrackManager& operator=(const TrackManager&) = delete;

private:
    std::shared_ptr<TalkingDataTracker> m_talkingDataTracker;
    std::shared_ptr<ServerTracker> m_serverTracker;
    std::shared_ptr<FBTracker> m_fbTracker;
    std::shared_ptr<FirebaseTracker> m_firebaseTracker;
    std::shared_ptr<AFTracker> m_afTracker;
};
