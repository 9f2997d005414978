/*
 * Exercises the display settings record through the fixture's store: its defaults, the save behind
 * its setters, the fallback of members that parse cannot use, and the cycle of text sizes. Records
 * are written by one object and read by a second, so what the second returns has passed through
 * the stored JSON. The text scale has a closed set of values, 100, 125 and 150, and both the parse
 * cases and the stepping cases depend on it.
 */
#include "store/DisplaySettingData.h"

#include "support/StoreTestSupport.h"

namespace {
class DisplaySettingDataTest : public testsupport::StoreTest {};
}  // namespace

TEST_F(DisplaySettingDataTest, DefaultsAreTheInGameCardAndThePlainLook) {
    auto record = DisplaySettingData::create();
    EXPECT_EQ(Json::FastWriter().write(record->toJSON()),
              "{\"dictionaryInGame\":true,\"highContrast\":false,\"reducedMotion\":false,"
              "\"textScale\":100}\n");
}

TEST_F(DisplaySettingDataTest, EveryChangeIsSavedAndReadBack) {
    auto record = DisplaySettingData::create();
    record->setDictionaryInGame(false);
    record->setHighContrast(true);
    record->setTextScale(150);
    record->setReducedMotion(true);
    EXPECT_EQ(stored("DisplaySettingData"),
              "{\"dictionaryInGame\":false,\"highContrast\":true,\"reducedMotion\":true,"
              "\"textScale\":150}\n");
    auto loaded = DisplaySettingData::create();
    loaded->load();
    EXPECT_FALSE(loaded->isDictionaryInGame());
    EXPECT_TRUE(loaded->isHighContrast());
    EXPECT_EQ(loaded->getTextScale(), 150);
    EXPECT_TRUE(loaded->isReducedMotion());
}

TEST_F(DisplaySettingDataTest, UnreadableMembersKeepTheirDefaults) {
    struct Case {
        const char* json;
        bool inGame;
        int scale;
    };
    // A scale must be a number and also one of the offered sizes: 130 is a readable number and
    // still gives 100, as the string "150" does.
    const Case cases[] = {
        {"{}", true, 100},
        {"{\"dictionaryInGame\":false,\"textScale\":125}", false, 125},
        {"{\"dictionaryInGame\":\"no\",\"textScale\":130}", true, 100},
        {"{\"textScale\":-150}", true, 100},
        {"{\"textScale\":\"150\"}", true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Json::Value value;
        ASSERT_TRUE(Json::Reader().parse(c.json, value));
        auto record = DisplaySettingData::create();
        // Both members start away from the expected result, so a parse that merely left them alone
        // would fail here; an unusable member goes back to its default, not to the value held
        // before.
        record->setDictionaryInGame(!c.inGame);
        record->setTextScale(150);
        record->parse(value);
        EXPECT_EQ(record->isDictionaryInGame(), c.inGame);
        EXPECT_EQ(record->getTextScale(), c.scale);
    }
}

TEST_F(DisplaySettingDataTest, TextSizesStepThroughTheOfferedOnes) {
    // The last offered size wraps to the first, and 110, which is not offered, goes to 100 and not
    // up to 125.
    const int cases[][2] = {{100, 125}, {125, 150}, {150, 100}, {110, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(DisplaySettingData::nextTextScale(c[0]), c[1]) << c[0];
    }
    auto record = DisplaySettingData::create();
    record->setTextScale(120);
    EXPECT_EQ(record->getTextScale(), 100);
    // The refused 120 leaves the fresh record at 100 and causes no write, so there is still no row
    // under the key.
    EXPECT_EQ(stored("DisplaySettingData"), "<none>");
}
