#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "base/CashBuyEvent.h"
#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "common/CommonLogic.h"
#include "common/LocalStorageLogic.h"
#include "engine/services/Files.h"
#include "libOrvSDK/core/OrvEventListener.h"
#include "store/ClientStoreData.h"
#include "store/DCLastPuzzleDatas.h"
#include "store/DailyChallengeData.h"
#include "store/DisplaySettingData.h"
#include "store/ExtraData.h"
#include "store/LastPuzzleData.h"
#include "store/UserData.h"
#include "support/PromptsSeen.h"
#include "support/TempDir.h"
#include "table/CTableSystem.h"
#include "table/GameConfig.h"
#include "table/TableManager.h"

namespace puzzletest {

// The game's runtime over the shipped tables, except that the level table and the game
// configuration are the small fixtures under tests/data/game, and a store in a temporary
// writable directory that every test starts empty.
class PuzzleTest : public ::testing::Test {
protected:
    // The suite's engine context is fresh, so the runtime made here reads the fixture tables.
    static void SetUpTestSuite() {
        installFixtureTables();
        GameRuntime::GetInstance();
    }

    void SetUp() override {
        ASSERT_EQ(GameConfig::getInstacne()->getInt("bonusOneCash"), 7)
            << "the configuration was read before the fixture tables were in place";
        freshRecords();
    }

    // An empty store and every record used here at its defaults.
    static void freshRecords() {
        CommonLogic::getInstance()->getLocalStorageLogic()->clear();
        user()->reset();
        lastPuzzle()->reset();
        extra()->reset();
        // The daily states live in memory beyond their stored value: empty both.
        store()->getDCLastPuzzleDatas()->parse(Json::Value());
        store()->getDCLastPuzzleDatas()->reset();
        store()->getDailyChallengeData()->reset();
        store()->getDisplaySettingData()->reset();
        testsupport::markPromptsSeen();
    }

    static std::shared_ptr<ClientStoreData> store() {
        return GameRuntime::GetInstance()->getClientStoreData();
    }
    static std::shared_ptr<UserData> user() { return store()->getUserData(); }
    static std::shared_ptr<LastPuzzleData> lastPuzzle() { return store()->getLastPuzzleData(); }
    static std::shared_ptr<ExtraData> extra() { return store()->getExtraData(); }

    // A player whose current level is `level`, with `cash`, as stored.
    static void givePlayer(int level, int cash) {
        Json::Value value = user()->toJSON();
        value["level"] = level;
        value["cash"] = cash;
        user()->parse(value);
        user()->save();
    }

    // What the store holds under `key`, as the next launch would read it.
    static std::string stored(const std::string& key) {
        std::string text;
        StoreBase::setSecurityKey();
        CommonLogic::getInstance()->getLocalStorageLogic()->getValue(key, text);
        return text;
    }

    // The puzzle state the next launch would restore.
    static std::shared_ptr<LastPuzzleData> storedLastPuzzle() {
        std::shared_ptr<LastPuzzleData> record = LastPuzzleData::create();
        record->load();
        return record;
    }

private:
    static void installFixtureTables() {
        static testsupport::TempDir writable("puzzle-writable");
        eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
        eg::Files::instance().setWritablePath(writable.path().string());
        ASSERT_TRUE(AppConfig::loadSettings(WORDLOOM_RESOURCE_DIR "/settings.json"));
        TableManager::getInstance();
        CTableSystem* tables = Singleton<CTableSystem>::GetInstancePtr();
        tables->Destroy();
        tables->Initial(TableManager::TABLE_COUNT, TableManager::MAX_SUB_TABLES);
        for (const TableManager::TablePath& entry : TableManager::s_allTablePath) {
            if (entry.id == TableManager::LEVEL) {
                loadFixture(entry, "level.tsv");
            } else if (entry.id == TableManager::GAME_CONFIG) {
                loadFixture(entry, "game_config.tsv");
            } else {
                ASSERT_TRUE(tables->InitFile(entry.id, entry.path)) << entry.path;
            }
        }
    }

    static void loadFixture(const TableManager::TablePath& entry, const char* fixture) {
        const std::string text =
            testsupport::readFile(std::string(WORDLOOM_TEST_DATA_DIR "/game/") + fixture);
        ASSERT_FALSE(text.empty()) << fixture;
        ASSERT_TRUE(Singleton<CTableSystem>::GetInstancePtr()->LoadTableFromMemory(
            entry.id, entry.path, text.data(), static_cast<int>(text.size())))
            << fixture;
    }
};

// Every event of the given ids, in the order sent, with the parameters of parameter events
// (and a purchase event's value as its one int).
class EventLog : public OrvEventListener {
public:
    struct Entry {
        int id;
        std::vector<std::int32_t> ints;
        std::vector<std::string> strs;
    };

    explicit EventLog(const std::vector<int>& ids) {
        for (int id : ids) {
            ListenOnEvent(id, [this, id](const OrvEvent& event) {
                const auto* params = dynamic_cast<const ParamGameEvent*>(&event);
                const auto* bought = dynamic_cast<const CashBuyEvent*>(&event);
                std::vector<std::int32_t> ints;
                if (params != nullptr) {
                    ints = params->ints;
                } else if (bought != nullptr) {
                    ints = {bought->value};
                }
                entries.push_back(
                    {id, ints, params != nullptr ? params->strs : std::vector<std::string>{}});
            });
        }
    }

    int count(int id) const {
        int n = 0;
        for (const Entry& entry : entries) {
            n += entry.id == id ? 1 : 0;
        }
        return n;
    }

    std::vector<Entry> entries;
};

}  // namespace puzzletest
