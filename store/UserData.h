#pragma once

#include <memory>

#include "store/StoreBase.h"
#include "store/StoreField.h"

// The player's progress and wallet: the highest unlocked level, the coin balance, the
// once-for-good flags (rated, bought, donated) and the extra-word jar. It is the record the
// game server keeps a copy of, so every save is also queued for the server. Changes that
// screens show (level, cash, jar) are announced on the event bus only after the new value is
// stored, so a listener that reads the store sees what the event announces.
class UserData : public StoreBase {
public:
    static std::shared_ptr<UserData> create();

    void reset() override;
    std::string getKey() const override { return "UserData"; }
    Json::Value toJSON() const override;
    void parse(const Json::Value& value) override;
    bool isSaveToServer() const override { return true; }
    // An object with a level, whose members all have their types.
    bool isReadable(const Json::Value& value) const override;

    int getLevel() const { return level_; }
    int getCash() const { return cash_; }
    bool isRated() const { return rated_; }
    bool isBought() const { return bought_; }
    bool isDonated() const { return donated_; }
    int getExtraWordAchieveTime() const { return extraWordAchieveTime_; }
    int getExtraWordCurNum() const { return extraWordCurNum_; }
    // The level being played; kept in memory only.
    int getPlayingLevel() const { return playingLevel_; }

    // Unlocks the next level; then GE_LEVEL_UP.
    void addLevel();
    // Adds `delta` (negative to spend; callers check the balance first); then GE_CASH_CHANGED.
    void addCash(int delta);
    void setRated(bool rated);
    void setBought(bool bought);
    void setDonated(bool donated);
    void addExtraWordAchieveTime(int n);
    // Sets the words in the jar; then GE_EXTRA_WORD_NUM_CHANGED.
    void setExtraWordCurNum(int n);
    void setPlayingLevel(int level) { playingLevel_ = level; }

private:
    using IntField = StoreField<UserData, int>;
    using BoolField = StoreField<UserData, bool>;
    // Every stored number and flag, each under its key (the playing level is not stored).
    static const IntField::Table& intFields();
    static const BoolField::Table& boolFields();

    void restoreDefaults();

    int level_ = 0;
    int cash_ = 0;
    bool rated_ = false;
    bool bought_ = false;
    bool donated_ = false;
    int extraWordAchieveTime_ = 0;
    int extraWordCurNum_ = 0;
    int playingLevel_ = 0;
};
