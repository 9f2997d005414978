#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/StoreBase.h"

// The state of a puzzle left unfinished (level, words found, letters revealed by hints in the
// current word), so that closing the game never costs the player a word. The regular puzzle's
// state is a record of its own that saves at every change. The same shape also serves as one
// day's entry inside the daily-challenge states; such an entry is made with createEntry and
// never touches the stored regular state: its setters change memory only and its container
// saves it.
class LastPuzzleData : public StoreBase {
public:
    // The regular puzzle's record: every setter saves it.
    static std::shared_ptr<LastPuzzleData> create();
    // A daily-challenge entry: nothing it does writes the store.
    static std::shared_ptr<LastPuzzleData> createEntry(int level,
                                                       std::vector<std::string> foundWords,
                                                       int hintedCount);

    explicit LastPuzzleData(bool savesItself = true) : savesItself_(savesItself) {}

    // An entry only restores its defaults; the regular record also removes its stored value.
    void reset() override;
    std::string getKey() const override { return "LastPuzzleData"; }
    Json::Value toJSON() const override;
    void parse(const Json::Value& value) override;

    // Something is saved: the level is not 0.
    bool isValid() const { return level_ != 0; }
    int getLevel() const { return level_; }
    // In order of finding.
    const std::vector<std::string>& getFoundWords() const { return foundWords_; }
    int getHintedCount() const { return hintedCount_; }

    void setLevel(int level);
    void setFoundWords(const std::vector<std::string>& words);
    void setHintedCount(int count);
    // Level, words and hint count at once, stored in one write: an interruption can never
    // leave one level's words stored under another level.
    void setState(int level, const std::vector<std::string>& foundWords, int hintedCount);

private:
    void restoreDefaults();
    void saveIfOwnRecord();

    bool savesItself_;
    int level_ = 0;
    std::vector<std::string> foundWords_;
    int hintedCount_ = 0;
};
