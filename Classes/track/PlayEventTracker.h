#pragma once

#include "libOrvSDK/core/OrvEventListener.h"

// The game events that both the analytics report and the server's play log follow: puzzles
// started and finished, hints bought, missed days bought, cash rewards and install
// attributions. One subscription list serves every tracker of them; each tracker says what it
// records for each event.
class PlayEventTracker : public OrvEventListener {
protected:
    // Subscribes the handlers below; the reward events go to onReward.
    void listenToPlayEvents();

    virtual void onLevelStart() = 0;
    virtual void onLevelFinish() = 0;
    virtual void onHint(const OrvEvent& event) = 0;
    virtual void onDCPlayExpire(const OrvEvent& event) = 0;
    virtual void onReward(const OrvEvent& event) = 0;
    virtual void onIAdAttribution(const OrvEvent& event) = 0;
};
