#include "store/StoreDump.h"

#include <filesystem>

#include "store/ClientStoreData.h"
#include "store/PendingIAPRecords.h"
#include "store/UserData.h"
#include "support/StoreTestSupport.h"

using testsupport::TempDir;

namespace {
class StoreDumpTest : public testsupport::StoreTest {};
}  // namespace

TEST_F(StoreDumpTest, PrintsEveryRecordOfTheDataDirectoryAsTheGameReadsIt) {
    auto records = ClientStoreData::create();
    records->getUserData()->addLevel();
    records->getUserData()->addCash(250);
    records->getPendingIAPRecords()->setGranted("GPA.5", "coins");
    // A damaged value shows as the defaults the game would fall back to.
    store("GuideData", "[\"cut");

    std::string json, error;
    ASSERT_TRUE(StoreDump::dumpDataDirectory(eg::Files::instance().writablePath(), json, error))
        << error;
    Json::Value dumped;
    ASSERT_TRUE(Json::Reader().parse(json, dumped));
    EXPECT_NE(json.find("\n   "), std::string::npos) << "indented for people to read";
    EXPECT_EQ(dumped.size(), 8u);
    EXPECT_EQ(dumped["UserData"]["cash"].asInt(), 250);
    EXPECT_EQ(dumped["UserData"]["level"].asInt(), 1);
    EXPECT_TRUE(dumped["PendingIAPRecords"]["GPA.5"]["granted"].asBool());
    EXPECT_EQ(dumped["GuideData"], Json::Value(Json::arrayValue));
    EXPECT_EQ(dumped["SettingData"]["music"], true);
}

TEST_F(StoreDumpTest, RefusesADirectoryWithoutAStoreOrWithAnotherOne) {
    TempDir empty("dump-empty");
    std::string json, error;
    EXPECT_FALSE(StoreDump::dumpDataDirectory(empty.path().string(), json, error));
    EXPECT_EQ(error, "no player store at " + empty.file("local.storage"));
    EXPECT_FALSE(std::filesystem::exists(empty.file("local.storage"))) << "nothing is created";

    TempDir other("dump-other");
    { std::ofstream(other.file("local.storage")) << ""; }
    error.clear();
    EXPECT_FALSE(StoreDump::dumpDataDirectory(other.path().string(), json, error));
    EXPECT_NE(error.find("the game's player store is "), std::string::npos) << error;
    EXPECT_TRUE(json.empty());
}
