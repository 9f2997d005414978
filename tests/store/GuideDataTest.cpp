/*
 * Checks the record of guides already shown, which is stored as a bare JSON array of names.
 * Setting a name saves at once unless the name is already there, and loading or parsing replaces
 * the list held in memory.
 */
#include "store/GuideData.h"

#include "support/StoreTestSupport.h"

namespace {
class GuideDataTest : public testsupport::StoreTest {};
}  // namespace

TEST_F(GuideDataTest, StoredAsAPlainArrayInOrderOfShowing) {
    auto record = GuideData::create();
    EXPECT_EQ(Json::FastWriter().write(record->toJSON()), "[]\n");
    record->setShowedGuidType("extra");
    record->setShowedGuidType("daily challenge");
    EXPECT_EQ(stored("GuideData"), "[\"extra\",\"daily challenge\"]\n");

    auto loaded = GuideData::create();
    loaded->load();
    EXPECT_TRUE(loaded->isShowedGuideType("daily challenge"));
    EXPECT_FALSE(loaded->isShowedGuideType("hint"));
    EXPECT_EQ(loaded->getShowedGuideTypes(),
              (std::vector<std::string>{"extra", "daily challenge"}));
}

TEST_F(GuideDataTest, AShownTypeIsAddedOnceAndWrittenOnce) {
    auto record = GuideData::create();
    record->setShowedGuidType("hint");
    // The second name exists in the store alone, so it would be lost if the repeated call below
    // saved the record.
    store("GuideData", "[\"hint\",\"written elsewhere\"]\n");
    record->setShowedGuidType("hint");
    EXPECT_EQ(stored("GuideData"), "[\"hint\",\"written elsewhere\"]\n");
    EXPECT_EQ(record->getShowedGuideTypes(), std::vector<std::string>{"hint"});
}

TEST_F(GuideDataTest, AnythingButAnArrayReadsAsNothingShown) {
    // The last text is an array, but neither of its entries is a string, so it also ends up empty.
    for (const char* text : {"{\"hint\":true}", "null", "\"hint\"", "[[\"hint\"],{}]"}) {
        Json::Value value;
        ASSERT_TRUE(Json::Reader().parse(text, value)) << text;
        auto record = GuideData::create();
        // Gives parse something to clear; without it an ignored value would pass as an empty list.
        record->setShowedGuidType("extra");
        record->parse(value);
        EXPECT_TRUE(record->getShowedGuideTypes().empty()) << text;
    }
}
