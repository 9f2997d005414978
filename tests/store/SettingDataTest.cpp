/*
 * Checks the switches for music, sound, notification and analytics, first alone and then as part
 * of the whole client record. A setter saves at once, and a fresh record has everything on. As
 * soon as a stored value is parsed, a missing switch reads as off, except analytics, which stays
 * on when absent. The last test passes the same rules through loadAll, parse and saveAll.
 */
#include "store/ClientStoreData.h"
#include "store/SettingData.h"
#include "support/StoreTestSupport.h"

namespace {
class SettingDataTest : public testsupport::StoreTest {};
}  // namespace

TEST_F(SettingDataTest, SettersSaveAtOnce) {
    auto settings = SettingData::create();
    settings->setMusic(false);
    settings->setNotification(false);
    settings->setAnalytics(false);
    auto loaded = SettingData::create();
    loaded->load();
    EXPECT_FALSE(loaded->isMusic());
    // Sound was not touched, yet it must be in the saved text: a save writes the whole record, and
    // a missing member would read back as off.
    EXPECT_TRUE(loaded->isSound());
    EXPECT_FALSE(loaded->isNotification());
    EXPECT_FALSE(loaded->isAnalytics());
}

// A record from before the analytics switch keeps analytics on; a stored choice is kept, and
// a value that cannot be read turns analytics off.
TEST_F(SettingDataTest, AnalyticsReadsOnOnlyWhenTheRecordPredatesTheSwitch) {
    const struct {
        const char* json;
        bool analytics;
    } cases[] = {
        {"{\"music\":true}", true},
        {"{\"analytics\":false}", false},
        {"{\"analytics\":true}", true},
        {"{\"analytics\":\"no\"}", false},
    };
    for (const auto& c : cases) {
        Json::Value value;
        ASSERT_TRUE(Json::Reader().parse(c.json, value));
        auto settings = SettingData::create();
        settings->parse(value);
        EXPECT_EQ(settings->isAnalytics(), c.analytics) << c.json;
    }
}

TEST_F(SettingDataTest, AStoredValueWithoutMusicReadsMusicOff) {
    store("SettingData", "{\"notification\":true,\"sound\":true}\n");
    auto settings = SettingData::create();
    // Makes sure the record starts with music on, so that the off seen after load() comes from the
    // stored value without that member.
    ASSERT_TRUE(settings->isMusic());
    settings->load();
    EXPECT_FALSE(settings->isMusic());
    EXPECT_TRUE(settings->isSound());
}

TEST_F(SettingDataTest, MissingOrUnreadableMembersReadAsOff) {
    // Numbers count as switches, so 1 is on and 0 is off, but the string "yes" is unreadable and
    // gives off. A value that is not an object turns all three off, although the fresh record had
    // them on.
    const struct {
        const char* json;
        bool music, sound, notification;
    } cases[] = {
        {"{\"sound\":true,\"notification\":true}", false, true, true},
        {"{\"music\":1,\"sound\":0,\"notification\":\"yes\"}", true, false, false},
        {"[true]", false, false, false},
        {"null", false, false, false},
    };
    for (const auto& c : cases) {
        Json::Value value;
        ASSERT_TRUE(Json::Reader().parse(c.json, value));
        auto settings = SettingData::create();
        settings->parse(value);
        EXPECT_EQ(settings->isMusic(), c.music) << c.json;
        EXPECT_EQ(settings->isSound(), c.sound) << c.json;
        EXPECT_EQ(settings->isNotification(), c.notification) << c.json;
    }
}

TEST_F(SettingDataTest, ClientStoreDataSavesLoadsAndMovesTheRecordsAsOneSet) {
    auto store = ClientStoreData::create();
    // The combined JSON holds each record under its own key, so the settings appear here just as
    // they are stored alone.
    EXPECT_EQ(Json::FastWriter().write(store->toJSON()["SettingData"]),
              "{\"analytics\":true,\"music\":true,\"notification\":true,\"sound\":true}\n");

    // This saves the settings record by itself; the second set finds it through loadAll without
    // any saveAll on the first.
    store->getSettingData()->setSound(false);
    auto second = ClientStoreData::create();
    second->loadAll();
    EXPECT_FALSE(second->getSettingData()->isSound());

    Json::Value incoming(Json::objectValue);
    incoming["SettingData"]["music"] = true;
    // The incoming settings hold music alone, and parsing replaces the record instead of merging
    // into it. Notification was on until this call and is now off because it is absent.
    second->parse(incoming);
    EXPECT_TRUE(second->getSettingData()->isMusic());
    EXPECT_FALSE(second->getSettingData()->isSound());
    // parse changes memory, so the result is written here before a third set can load it.
    second->saveAll();
    auto third = ClientStoreData::create();
    third->loadAll();
    // Shows that the switch lost in parse reached the store, since the default of a fresh record
    // would be on.
    EXPECT_FALSE(third->getSettingData()->isNotification());
}
