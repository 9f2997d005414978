/*
 * Holds one puzzle's progress in two roles, chosen at construction by savesItself_: a stored
 * record, or an entry inside another record. Setters change memory and then go through
 * saveIfOwnRecord, which saves only in the first role. Parsing and createEntry fill the fields
 * without saving.
 */
#include "store/LastPuzzleData.h"

#include <utility>

#include "store/StoreJson.h"

std::shared_ptr<LastPuzzleData> LastPuzzleData::create() {
    return std::make_shared<LastPuzzleData>(true);
}

std::shared_ptr<LastPuzzleData> LastPuzzleData::createEntry(int level,
                                                            std::vector<std::string> foundWords,
                                                            int hintedCount) {
    auto entry = std::make_shared<LastPuzzleData>(false);
    // Fields are set directly because the entry is new and its container does the saving.
    entry->level_ = level;
    entry->foundWords_ = std::move(foundWords);
    entry->hintedCount_ = hintedCount;
    return entry;
}

void LastPuzzleData::reset() {
    // An entry returns the same key as the regular record, so resetting the base here would remove
    // the regular puzzle's stored value.
    if (savesItself_) {
        StoreBase::reset();
    }
    restoreDefaults();
}

void LastPuzzleData::restoreDefaults() {
    level_ = 0;
    foundWords_.clear();
    hintedCount_ = 0;
}

Json::Value LastPuzzleData::toJSON() const {
    Json::Value value(Json::objectValue);
    value["level"] = level_;
    value["foundWords"] = StoreJson::fromList(foundWords_);
    value["hintedCount"] = hintedCount_;
    return value;
}

// Overwrites all three fields but leaves savesItself_ alone, so parsing never changes the object's
// role.
void LastPuzzleData::parse(const Json::Value& value) {
    level_ = StoreJson::readInt(value, "level");
    foundWords_ = StoreJson::toStringList(StoreJson::member(value, "foundWords"));
    hintedCount_ = StoreJson::readInt(value, "hintedCount");
}

void LastPuzzleData::saveIfOwnRecord() {
    if (savesItself_) {
        save();
    }
}

// Saves at once with the words already held: going from level 4 to 5 this way stores 5 beside
// level 4's words. Use setState when they change together.
void LastPuzzleData::setLevel(int level) {
    level_ = level;
    saveIfOwnRecord();
}

void LastPuzzleData::setFoundWords(const std::vector<std::string>& words) {
    foundWords_ = words;
    saveIfOwnRecord();
}

void LastPuzzleData::setHintedCount(int count) {
    hintedCount_ = count;
    saveIfOwnRecord();
}

void LastPuzzleData::setState(int level, const std::vector<std::string>& foundWords,
                              int hintedCount) {
    level_ = level;
    foundWords_ = foundWords;
    hintedCount_ = hintedCount;
    // The only save in this method, made after all three fields agree.
    saveIfOwnRecord();
}
