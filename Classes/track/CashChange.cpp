/*
 * Translates reward and purchase events into one common form without keeping state. Rewards with
 * the same parameter layout share a lookup of their type name; the others get their detail from
 * the clock, the player's level or the shop table.
 */
#include "track/CashChange.h"

#include <string>

#include "base/ParamGameEvent.h"
#include "base/QXClock.h"
#include "base/TimeHelper.h"
#include "table/TableColumns.h"
#include "track/TrackHelper.h"

namespace {

// The reward ids whose cash is ints[0] and whose detail is ints[1].
const char* rewardWithDetail(int id) {
    switch (id) {
        case GameEvent::GE_CHAPTER_REWARD:
            return "chapter";
        case GameEvent::GE_EXTRA_REWARD:
            return "extra";
        case GameEvent::GE_BONUS_REWARD:
            return "bonus";
        case GameEvent::GE_DC_REWARD:
            return "dc";
        case GameEvent::GE_VIDEO_REWARD:
            return "video";
        default:
            return nullptr;
    }
}

std::optional<CashChange> purchase(const ParamGameEvent& event) {
    const FIELD* row = TrackHelper::getShopRow(TrackHelper::intParam(event, 0));
    if (row == nullptr) {
        return std::nullopt;
    }
    return CashChange{row[IapShopColumn::CASH].iValue, "iap",
                      std::to_string(row[IapShopColumn::ID].iValue)};
}

}  // namespace

std::optional<CashChange> CashChange::fromReward(const ParamGameEvent& event) {
    const int cash = TrackHelper::intParam(event, 0);
    // Handles the shared layout first: GE_VIDEO_REWARD with integers 20 and 3 gives 20 cash, type
    // "video", detail "3". Null means the id needs its own case below.
    if (const char* type = rewardWithDetail(event.type)) {
        return CashChange{cash, type, std::to_string(TrackHelper::intParam(event, 1))};
    }
    switch (event.type) {
        case GameEvent::GE_IAP_SUCC:
            // Here the first integer selects a shop row and is not an amount, so `cash` is unused
            // and purchase() reads the amount from the row.
            return purchase(event);
        case GameEvent::GE_DAILY_REWARD:
            return CashChange{cash, "daily", GenerateDateStrByTime(QXClock::now())};
        case GameEvent::GE_RATE_REWARD:
            return CashChange{cash, "rate", std::to_string(TrackHelper::getLevel())};
        case GameEvent::GE_USER_INIT:
            return CashChange{cash, "init", ""};
        default:
            return std::nullopt;
    }
}
