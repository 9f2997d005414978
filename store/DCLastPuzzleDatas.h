#pragma once

#include <map>
#include <memory>
#include <string>

#include "store/StoreBase.h"

class LastPuzzleData;

// The unfinished daily-challenge puzzles, one state per calendar day, so that several days can
// be resumed independently. Each state is a puzzle-state entry kept inside this record only:
// saving a day never replaces the regular puzzle's stored state.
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

private:
    std::map<std::string, std::shared_ptr<LastPuzzleData>> date2PuzzleData_;
};
