/*
 * Subscribes the shared game events and forwards them to the virtual handlers that a derived
 * tracker implements.
 */
#include "track/PlayEventTracker.h"

#include "base/GameEvent.h"

namespace {

// The events that pay the player cash.
const int kRewardEvents[] = {
    GameEvent::GE_IAP_SUCC,     GameEvent::GE_CHAPTER_REWARD, GameEvent::GE_DAILY_REWARD,
    GameEvent::GE_EXTRA_REWARD, GameEvent::GE_BONUS_REWARD,   GameEvent::GE_DC_REWARD,
    GameEvent::GE_RATE_REWARD,  GameEvent::GE_VIDEO_REWARD,
};

}  // namespace

// The lambdas hold a raw this and call pure virtual handlers, so a derived tracker must clear its
// subscriptions in its own destructor, while its overrides still exist.
void PlayEventTracker::listenToPlayEvents() {
    ListenOnEvent(GameEvent::GE_LEVEL_START, [this](const OrvEvent&) { onLevelStart(); });
    ListenOnEvent(GameEvent::GE_LEVEL_FINISH, [this](const OrvEvent&) { onLevelFinish(); });
    ListenOnEvent(GameEvent::GE_HINT, [this](const OrvEvent& event) { onHint(event); });
    ListenOnEvent(GameEvent::GE_DC_PLAY_EXPIRE,
                  [this](const OrvEvent& event) { onDCPlayExpire(event); });
    // One handler serves these ids; it receives the event itself, from which the kind of reward
    // can be read.
    for (int id : kRewardEvents) {
        ListenOnEvent(id, [this](const OrvEvent& event) { onReward(event); });
    }
    ListenOnEvent(GameEvent::GE_IAD_ATTRIBUTION,
                  [this](const OrvEvent& event) { onIAdAttribution(event); });
}
