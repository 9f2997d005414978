/*
 * Checks the daily challenge record, which keeps a level and a bought mark for each date plus one
 * flag for the new-feature notice. The setters store the whole record at once, load() reads it
 * back, and parse() replaces the contents and leaves out what it cannot read. The record builds
 * its stored text itself, so the later tests compare that text with the general JSON writer's
 * output.
 */
#include "store/DailyChallengeData.h"

#include <cstdio>

#include "common/CompactJson.h"
#include "support/StoreTestSupport.h"

namespace {
class DailyChallengeDataTest : public testsupport::StoreTest {};
}  // namespace

// Levels and purchases are kept apart: a played day is not thereby bought, and a bought day still
// has level 0.
TEST_F(DailyChallengeDataTest, ADayNeverPlayedIsLevelZeroAndNotBought) {
    auto record = DailyChallengeData::create();
    record->setLevel("20240301", 3);
    record->setBuy("20240228");
    EXPECT_EQ(record->getLevel("20240302"), 0);
    EXPECT_FALSE(record->isBuy("20240302"));
    EXPECT_FALSE(record->isBuy("20240301"));
    EXPECT_EQ(record->getLevel("20240228"), 0);
}

TEST_F(DailyChallengeDataTest, SettersSaveAtOnce) {
    auto record = DailyChallengeData::create();
    record->setLevel("20240301", 2);
    record->setLevel("20240301", 6);
    record->setLevel("20231231", 1);
    record->setBuy("20231231");
    record->setNewFeatureShowed(true);
    // The later level 6 replaces 2 for the same date, and dates are written in sorted order, not
    // in the order they were set.
    EXPECT_EQ(stored("DailyChallengeData"),
              "{\"date2Buy\":{\"20231231\":true},\"date2Level\":{\"20231231\":1,\"20240301\":6},"
              "\"isNewFeatureShowed\":true}\n");

    auto loaded = DailyChallengeData::create();
    loaded->load();
    EXPECT_EQ(loaded->getLevel("20240301"), 6);
    EXPECT_TRUE(loaded->isBuy("20231231"));
    EXPECT_TRUE(loaded->isNewFeatureShowed());
}

// A level that is not a number is skipped without losing the day beside it, and an array in place
// of the bought dates reads as none. The flag was set to true beforehand, so its false shows that
// a missing member is reset and not kept.
TEST_F(DailyChallengeDataTest, UnreadableDaysAreLeftOut) {
    Json::Value value;
    ASSERT_TRUE(Json::Reader().parse(
        "{\"date2Level\":{\"20240301\":4,\"20240302\":\"five\"},\"date2Buy\":[true]}", value));
    auto record = DailyChallengeData::create();
    record->setNewFeatureShowed(true);
    record->parse(value);
    EXPECT_EQ(record->getLevel("20240301"), 4);
    EXPECT_EQ(record->getLevel("20240302"), 0);
    EXPECT_EQ(Json::FastWriter().write(record->toJSON()),
              "{\"date2Buy\":{},\"date2Level\":{\"20240301\":4},\"isNewFeatureShowed\":false}\n");
}

// The record writes its stored text itself; it must be byte for byte the compact form of its
// JSON, whatever the days hold (keys needing escapes come only from stored or server data).
TEST_F(DailyChallengeDataTest, StoredTextIsTheCompactFormOfItsJson) {
    // The rows cover missing members, a negative and the largest 32-bit level, a false purchase,
    // and keys with an empty name, quotes, a backslash, a control character, a newline and a
    // non-ASCII letter.
    const char* const records[] = {
        "{}",
        "{\"isNewFeatureShowed\":true}",
        "{\"date2Level\":{\"20240301\":6},\"date2Buy\":{}}",
        "{\"date2Level\":{\"20231231\":1,\"20240101\":-3,\"20240102\":2147483647},"
        "\"date2Buy\":{\"20231231\":true,\"20240101\":false}}",
        "{\"date2Level\":{\"\":1,\"a\\\"b\":2,\"back\\\\slash\":3,\"\\u0001\":4,"
        "\"caf\\u00e9\":5,\"2024-03-01\":6},\"date2Buy\":{\"new\\nline\":true}}",
    };
    for (const char* json : records) {
        SCOPED_TRACE(json);
        Json::Value value;
        ASSERT_TRUE(Json::Reader().parse(json, value));
        auto record = DailyChallengeData::create();
        record->parse(value);
        EXPECT_EQ(record->storedText(), CompactJson::write(record->toJSON()));
    }
}

TEST_F(DailyChallengeDataTest, AThousandDaysAreStoredAndReadBack) {
    auto record = DailyChallengeData::create();
    for (int day = 0; day < 1000; ++day) {
        char date[16];
        // Months of 28 days and years of 336 give a distinct valid date for each day: 27 is
        // 20240128, 28 is 20240201, 336 is 20250101 and 999 is 20261220. Eight digits and the
        // terminator fit the buffer.
        std::snprintf(date, sizeof date, "%04d%02d%02d", 2024 + day / 336, day / 28 % 12 + 1,
                      day % 28 + 1);
        record->setLevel(date, day % 6 + 1);
        if (day % 7 == 0) {
            record->setBuy(date);
        }
    }
    // The text stored by the last setter must match the compact writer for the full record, not
    // just for small ones.
    EXPECT_EQ(stored("DailyChallengeData"), CompactJson::write(record->toJSON()));
    auto loaded = DailyChallengeData::create();
    loaded->load();
    EXPECT_EQ(loaded->toJSON(), record->toJSON());
}
