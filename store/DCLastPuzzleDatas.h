#pragma once

#include <map>
#include <memory>
#include <string>

#include "store/StoreBase.h"

class DailyChallengeData;
class LastPuzzleData;

// The unfinished daily-challenge puzzles, one state per calendar day, so that several days can
// be resumed independently. Each state is a puzzle-state entry kept inside this record only:
// saving a day never replaces the regular puzzle's stored state. A state is resumed only
// while its level is the day's current level, so at each save the record drops the states
// that can no longer be resumed (cleared days, levels since finished): it stays as small as
// the days in progress instead of growing with every day played.
class DCLastPuzzleDatas : public StoreBase {
public:
    static std::shared_ptr<DCLastPuzzleDatas> create();

    // reset() removes the stored value only; the states in memory stay.
    std::string getKey() const override { return "DCLastPuzzleDatas"; }
    Json::Value toJSON() const override;
    void parse(const Json::Value& value) override;

    // The saved state of the day (a "%4d%02d%02d" date text), or null.
    std::shared_ptr<LastPuzzleData> getPuzzleData(const std::string& date) const;
    // Keeps the state under the day, replacing any, and saves. The record keeps its own
    // entry made from `state`, so later changes to `state` are not stored; a null state
    // removes the day.
    void setPuzzleData(const std::string& date, const std::shared_ptr<LastPuzzleData>& state);

    // The progress record that tells each day's current level; without one every state is
    // kept.
    void followDayLevels(const std::shared_ptr<const DailyChallengeData>& days) {
        dayLevels_ = days;
    }

private:
    // Drops the states, other than `kept`'s, whose day has recorded progress at another level.
    void dropSettledDays(const std::string& kept);

    std::map<std::string, std::shared_ptr<LastPuzzleData>> date2PuzzleData_;
    std::weak_ptr<const DailyChallengeData> dayLevels_;
};
