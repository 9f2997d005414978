#pragma once

#include <map>
#include <memory>
#include <string>

#include "store/StoreBase.h"

// The daily challenge's progress per calendar day: the day level reached and whether the
// player paid to play a past day, plus whether the feature's introduction has been shown.
// Days are "%4d%02d%02d" date texts; a day never played reads as level 0, not bought.
class DailyChallengeData : public StoreBase {
public:
    static std::shared_ptr<DailyChallengeData> create();

    void reset() override;
    std::string getKey() const override { return "DailyChallengeData"; }
    Json::Value toJSON() const override;
    void parse(const Json::Value& value) override;
    // The record grows by a day each day played and is saved at every level's end: its text is
    // written directly, the same as `toJSON()`'s compact form.
    std::string storedText() const override;

    int getLevel(const std::string& date) const;
    void setLevel(const std::string& date, int level);
    bool isBuy(const std::string& date) const;
    // Marks the day as paid for.
    void setBuy(const std::string& date);
    bool isNewFeatureShowed() const { return newFeatureShowed_; }
    void setNewFeatureShowed(bool showed);

private:
    void restoreDefaults();

    std::map<std::string, int> date2Level_;
    std::map<std::string, bool> date2Buy_;
    bool newFeatureShowed_ = false;
};
