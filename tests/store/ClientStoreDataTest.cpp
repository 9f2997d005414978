#include "store/ClientStoreData.h"

#include "network/GameNetwork.h"
#include "store/DCLastPuzzleDatas.h"
#include "store/DailyChallengeData.h"
#include "store/DisplaySettingData.h"
#include "store/ExtraData.h"
#include "store/GuideData.h"
#include "store/LastPuzzleData.h"
#include "store/PendingIAPRecords.h"
#include "store/SettingData.h"
#include "store/UserData.h"
#include "support/StoreTestSupport.h"

namespace {

class ClientStoreDataTest : public testsupport::StoreTest {};

// The save test loops over this list, so a new record is covered there once its key is added.
const char* const kKeys[] = {"LastPuzzleData",    "DCLastPuzzleDatas",  "UserData",
                             "ExtraData",         "DailyChallengeData", "SettingData",
                             "PendingIAPRecords", "GuideData",          "DisplaySettingData"};

}  // namespace

// Comparing the whole text pins the key names and defaults together, so a renamed field or a
// changed default fails here. FastWriter writes object keys in sorted order and ends with one
// newline.
TEST_F(ClientStoreDataTest, AFreshStoreMovesSevenRecordsAtTheirDefaults) {
    EXPECT_EQ(
        Json::FastWriter().write(ClientStoreData::create()->toJSON()),
        "{\"DCLastPuzzleDatas\":{\"date2PuzzleData\":{}},"
        "\"DailyChallengeData\":{\"date2Buy\":{},\"date2Level\":{},\"isNewFeatureShowed\":false},"
        "\"ExtraData\":{\"firstAccessTime\":0,\"hintDiscountBeginTime\":0,\"lastDailyBonusTime\":0,"
        "\"lastSuggestTurnNotificaitonTime\":0,\"lastVersionUpdateTime\":0,\"offerEndTime\":0,"
        "\"offerIAPId\":0,\"showedDonateLevels\":[],\"videoRewardCount\":0,\"videoRewardTime\":0},"
        "\"GuideData\":[],"
        "\"LastPuzzleData\":{\"foundWords\":[],\"hintedCount\":0,\"level\":0},"
        "\"SettingData\":{\"analytics\":true,\"music\":true,\"notification\":true,\"sound\":true},"
        "\"UserData\":{\"cash\":0,\"extraWordAchieveTime\":0,\"extraWordCurNum\":0,"
        "\"isBought\":false,\"isDonated\":false,\"isRated\":false,\"level\":0}}\n");
}

TEST_F(ClientStoreDataTest, SaveAllWritesEveryRecordAndLoadAllReadsThemBack) {
    auto store = ClientStoreData::create();
    store->getLastPuzzleData()->setLevel(8);
    store->getDCLastPuzzleDatas()->setPuzzleData("20240301",
                                                 LastPuzzleData::createEntry(2, {"ox"}, 0));
    store->getUserData()->addCash(40);
    store->getExtraData()->setFirstAccessTime(1700000000);
    store->getDailyChallengeData()->setLevel("20240301", 2);
    store->getSettingData()->setSound(false);
    store->getPendingIAPRecords()->addRecord({"GPA.1", "coins", "r", false});
    store->getGuideData()->setShowedGuidType("extra");
    store->getDisplaySettingData()->setTextScale(125);
    // Setters may already have written their records. Clearing the storage means that what is
    // found after saveAll() was written by saveAll().
    storage().clear();
    for (const char* key : kKeys) {
        ASSERT_EQ(stored(key), "<none>") << key;
    }

    store->saveAll();
    for (const char* key : kKeys) {
        EXPECT_NE(stored(key), "<none>") << key;
        EXPECT_EQ(testsupport::waitingSaves(key).size(), std::string(key) == "UserData" ? 1u : 0u)
            << "only the player's progress goes to the server: " << key;
    }
    // The queued save carries the same JSON as the record itself.
    EXPECT_EQ(testsupport::waitingSaves("UserData").front()["value"],
              store->getUserData()->toJSON());

    auto loaded = ClientStoreData::create();
    loaded->loadAll();
    // This equality covers the seven records in the set; text scale and purchases need the checks
    // below.
    EXPECT_EQ(loaded->toJSON(), store->toJSON());
    EXPECT_EQ(loaded->getDisplaySettingData()->getTextScale(), 125);
    EXPECT_EQ(loaded->getPendingIAPRecords()->getRecords(),
              store->getPendingIAPRecords()->getRecords());
}

// A missing record is read as zeros and not as its defaults: music is on in a fresh store but off
// after this parse. The purchase survives although the incoming set has an empty
// PendingIAPRecords, and the unknown "Other" member is ignored.
TEST_F(ClientStoreDataTest, ParsingASetReadsMissingRecordsAsZeroAndKeepsPurchases) {
    auto store = ClientStoreData::create();
    store->getUserData()->addLevel();
    store->getPendingIAPRecords()->addRecord({"GPA.1", "coins", "r", false});
    store->getDisplaySettingData()->setHighContrast(true);
    Json::Value incoming;
    ASSERT_TRUE(Json::Reader().parse(
        "{\"UserData\":{\"level\":30,\"cash\":75},\"PendingIAPRecords\":{},\"Other\":1}",
        incoming));
    store->parse(incoming);
    EXPECT_EQ(store->getUserData()->getLevel(), 30);
    EXPECT_EQ(store->getUserData()->getCash(), 75);
    EXPECT_FALSE(store->getSettingData()->isMusic());
    EXPECT_FALSE(store->getLastPuzzleData()->isValid());
    EXPECT_EQ(store->getPendingIAPRecords()->getRecords().size(), 1u);
    // How this device shows the game stays with the device.
    EXPECT_TRUE(store->getDisplaySettingData()->isHighContrast());
    EXPECT_FALSE(store->toJSON().isMember("DisplaySettingData"));

    // A value that is not an object counts as a set with every record missing, so the level falls
    // from 30 to 0.
    store->parse(Json::Value("not an object"));
    EXPECT_EQ(store->getUserData()->getLevel(), 0);
}
