#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "store/SettingData.h"
#include "support/PuzzleTestSupport.h"
#include "support/TempDir.h"
#include "table/CTableSystem.h"
#include "table/TableManager.h"

namespace logictest {

// The puzzle tests' runtime and emptied store, with small chapter, jar, player-type and
// wealth tables (tests/data/logic) in place of the shipped ones, so that every reward is a
// known number: the player-type ranges are single values. A test may load other table text
// into a slot, or leave it empty; the puzzle tests' tables come back after each test.
class LogicTest : public puzzletest::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        settings()->reset();
        installTables({
            {TableManager::CHAPTER, fixture("chapter.tsv")},
            {TableManager::EXTRA_WORD, fixture("extra_word.tsv")},
            {TableManager::USER_TYPE, fixture("user_type.tsv")},
            {TableManager::CHAPTER_REWARD_ADJUST, fixture("chapter_reward_adjust.tsv")},
        });
    }

    void TearDown() override { installTables({}); }

    static std::shared_ptr<SettingData> settings() { return store()->getSettingData(); }

    // Reloads the registry: the puzzle tests' level table, then `tables` (id → table text; an
    // empty text leaves the slot empty), the shipped copy of every other table.
    static void installTables(const std::map<int, std::string>& tables) {
        std::map<int, std::string> texts = tables;
        texts.emplace(TableManager::LEVEL,
                      testsupport::readFile(WORDLOOM_TEST_DATA_DIR "/game/level.tsv"));
        texts.emplace(TableManager::GAME_CONFIG,
                      testsupport::readFile(WORDLOOM_TEST_DATA_DIR "/game/game_config.tsv"));
        CTableSystem* registry = Singleton<CTableSystem>::GetInstancePtr();
        registry->Destroy();
        registry->Initial(TableManager::TABLE_COUNT, TableManager::MAX_SUB_TABLES);
        for (const TableManager::TablePath& entry : TableManager::s_allTablePath) {
            const auto text = texts.find(entry.id);
            if (text == texts.end()) {
                ASSERT_TRUE(registry->InitFile(entry.id, entry.path)) << entry.path;
            } else if (!text->second.empty()) {
                ASSERT_TRUE(registry->LoadTableFromMemory(entry.id, entry.path, text->second.data(),
                                                          static_cast<int>(text->second.size())))
                    << entry.path;
            }
        }
    }

    // The text of tests/data/logic/`file`.
    static std::string fixture(const std::string& file) {
        const std::string text = testsupport::readFile(WORDLOOM_TEST_DATA_DIR "/logic/" + file);
        EXPECT_FALSE(text.empty()) << file;
        return text;
    }

    using PuzzleTest::givePlayer;
    // A player as stored: level, cash and whether they have bought anything.
    static void givePlayer(int level, int cash, bool bought) {
        PuzzleTest::givePlayer(level, cash);
        user()->setBought(bought);
    }
};

}  // namespace logictest
