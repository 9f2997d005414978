#pragma once

#include <memory>

#include "store/StoreBase.h"

// How this device shows the game: where a found word's dictionary press leads (the in-game
// definition card or the browser), the high-contrast palette, the text size and reduced
// motion. They suit the person at this screen, so the record stays on the device and never
// travels with the player's data. Every change is saved at once.
class DisplaySettingData : public StoreBase {
public:
    // The text sizes offered, in percent of the authored size.
    static constexpr int TEXT_SCALES[] = {100, 125, 150};

    static std::shared_ptr<DisplaySettingData> create();

    void reset() override;
    std::string getKey() const override { return "DisplaySettingData"; }
    Json::Value toJSON() const override;
    // Reads each member; a missing or unreadable member keeps its default (a text size that
    // is not one of the offered ones reads as 100).
    void parse(const Json::Value& value) override;

    bool isDictionaryInGame() const { return dictionaryInGame_; }
    bool isHighContrast() const { return highContrast_; }
    int getTextScale() const { return textScale_; }
    bool isReducedMotion() const { return reducedMotion_; }
    void setDictionaryInGame(bool inGame);
    void setHighContrast(bool on);
    // Ignores a size that is not offered.
    void setTextScale(int percent);
    void setReducedMotion(bool on);

    static bool isOfferedTextScale(int percent);
    // The offered size after `percent`, wrapping round to the first.
    static int nextTextScale(int percent);

private:
    void restoreDefaults();

    bool dictionaryInGame_ = true;
    bool highContrast_ = false;
    int textScale_ = 100;
    bool reducedMotion_ = false;
};
