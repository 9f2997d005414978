/*
 * Keeps unfinished daily puzzles in a map from date text to state. Storing a day copies the
 * caller's state, drops states whose day has moved to another level, then saves the whole map. The
 * day levels come from a progress record attached through followDayLevels; while none is attached,
 * or once it is gone, nothing is dropped.
 */
#include "store/DCLastPuzzleDatas.h"

#include "store/DailyChallengeData.h"
#include "store/LastPuzzleData.h"
#include "store/StoreJson.h"

std::shared_ptr<DCLastPuzzleDatas> DCLastPuzzleDatas::create() {
    return std::make_shared<DCLastPuzzleDatas>();
}

Json::Value DCLastPuzzleDatas::toJSON() const {
    Json::Value days(Json::objectValue);
    for (const auto& [date, state] : date2PuzzleData_) {
        days[date] = state->toJSON();
    }
    Json::Value value(Json::objectValue);
    value["date2PuzzleData"] = days;
    return value;
}

void DCLastPuzzleDatas::parse(const Json::Value& value) {
    // Cleared before the check below, so a missing or malformed member leaves no states instead of
    // the previous ones.
    date2PuzzleData_.clear();
    const Json::Value& days = StoreJson::member(value, "date2PuzzleData");
    if (!days.isObject()) {
        return;
    }
    for (auto it = days.begin(); it != days.end(); ++it) {
        // createEntry gives a state that does not save itself, so filling it cannot overwrite the
        // regular puzzle's record.
        auto entry = LastPuzzleData::createEntry(0, {}, 0);
        entry->parse(*it);
        date2PuzzleData_[it.name()] = entry;
    }
}

std::shared_ptr<LastPuzzleData> DCLastPuzzleDatas::getPuzzleData(const std::string& date) const {
    auto found = date2PuzzleData_.find(date);
    return found != date2PuzzleData_.end() ? found->second : nullptr;
}

void DCLastPuzzleDatas::setPuzzleData(const std::string& date,
                                      const std::shared_ptr<LastPuzzleData>& state) {
    if (state) {
        date2PuzzleData_[date] = LastPuzzleData::createEntry(
            state->getLevel(), state->getFoundWords(), state->getHintedCount());
    } else {
        date2PuzzleData_.erase(date);
    }
    // Runs before save so that a single save covers both the change and the removals.
    dropSettledDays(date);
    save();
}

void DCLastPuzzleDatas::dropSettledDays(const std::string& kept) {
    const std::shared_ptr<const DailyChallengeData> days = dayLevels_.lock();
    if (!days) {
        return;
    }
    std::erase_if(date2PuzzleData_, [&](const auto& entry) {
        const auto& [date, state] = entry;
        // A day without recorded progress is left alone: nothing says it moved on.
        const int dayLevel = days->getLevel(date);
        // With day level 3 recorded, a state at level 2 is dropped and one at level 3 stays. The
        // day just set stays even when its level differs.
        return date != kept && dayLevel != 0 && state->getLevel() != dayLevel;
    });
}
