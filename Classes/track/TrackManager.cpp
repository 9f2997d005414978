/*
 * Builds the trackers and keeps them alive; the server and TalkingData trackers subscribe in their
 * constructors, so they need no separate start call.
 */
#include "track/TrackManager.h"

#include "track/AFTracker.h"
#include "track/FBTracker.h"
#include "track/FirebaseTracker.h"
#include "track/ServerTracker.h"
#include "track/TalkingDataTracker.h"

std::shared_ptr<TrackManager> TrackManager::create() {
    return std::make_shared<TrackManager>();
}

// Members are built in the order the header declares them, not in the order of this list, so a new
// tracker's place is decided there.
TrackManager::TrackManager()
    : m_talkingDataTracker(TalkingDataTracker::create()),
      m_serverTracker(ServerTracker::create()),
      m_fbTracker(FBTracker::create()),
      m_firebaseTracker(FirebaseTracker::create()),
      m_afTracker(AFTracker::create()) {}

// Members would end in reverse declaration order anyway; spelled out because the order matters.
TrackManager::~TrackManager() {
    m_afTracker.reset();
    m_firebaseTracker.reset();
    m_fbTracker.reset();
    m_serverTracker.reset();
    m_talkingDataTracker.reset();
}
