#pragma once

#include <memory>

#include "libOrvSDK/core/OrvEventListener.h"

// The once-a-day cash gift. At the first check of each new calendar day (by the game's clock)
// the day's bonus is drawn and its pop-up queued; a new player gets one on the very first day
// only while standing on the configured level. The day counts as given once the pop-up is
// queued: the stored bonus time moves on then, so a second check that day gives nothing.
class DailyBonusLogic : public OrvEventListener {
public:
    // The queued pop-up: "ccbs/daily_bonus_layer.ccbi".
    static constexpr const char* POP_UP = "daily_bonus";

    static std::shared_ptr<DailyBonusLogic> create();

    // Checks whenever the puzzle screen is shown.
    void registerEvents();
    void unRegisterEvents();

    // Gives today's bonus when it is due: draws the amount and queues the pop-up.
    void check();
    // Whether a bonus is due at `now` (seconds).
    bool isDue(int now) const;
    // Today's amount: the configured base times the player type's ratio, truncated.
    void generateTodayReward();
    int getTodayReward() const { return m_nTodayReward; }
    // Pays today's amount once; a second claim of the same bonus pays nothing.
    void claim();

private:
    int m_nTodayReward = 0;
};
