/*
 * Checks word look-ups in a tab-separated table, from the parsing of one line up to the packaged
 * resources. The fixture writes a table below a temporary resource root, and the first find reads
 * it through the file service. What was read then stays in one shared object until unload, so a
 * case that swaps the file has to unload before the new text can be seen.
 */
#include "table/WordDefinitions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/Files.h"
#include "support/SavedFileSettings.h"
#include "support/TempDir.h"

namespace {

// A resource root of its own holding `table` as the packaged definitions; the shared table is
// unloaded before and after, so no case sees another's table.
class WordDefinitionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WordDefinitions::shared().unload();
        eg::Files::instance().setResourceRoot(root.path().string());
        eg::Files::instance().setSearchPaths({"respub"});
    }
    void TearDown() override { WordDefinitions::shared().unload(); }

    // Writes the file without touching the loaded table. It can be called repeatedly in one case,
    // as create_directories accepts a directory that exists.
    void package(const std::string& table) {
        std::filesystem::create_directories(root.file("respub"));
        testsupport::writeFile(root.file(std::string("respub/") + WordDefinitions::FILE_NAME),
                               table);
    }

    // Built before SetUp changes the root and search paths, and declared ahead of root so that it
    // is destroyed after it.
    testsupport::SavedFileSettings saved;
    testsupport::TempDir root{"definitions-root"};
};

// Fields are word, base form, then pairs of part of speech and text; an empty base is reported as
// an empty baseForm. The words stand in ascending order, which loading requires, and the ram line
// ends in CR LF to test line-end handling.
const char* const kTable =
    "# word\tbase\tpart\tsense\n"
    "arm\t\tnoun\ta human limb\tverb\tprepare oneself\n"
    "mice\tmouse\tnoun\tsmall rodents\n"
    "ram\t\tverb\tstrike or drive against\r\n"
    "walked\twalk\tverb\tuse one's feet to advance\n";

TEST_F(WordDefinitionsTest, ReadsTheTableOnTheFirstLookUpOnly) {
    package(kTable);
    EXPECT_FALSE(WordDefinitions::shared().isLoaded());
    ASSERT_TRUE(WordDefinitions::shared().find("arm"));
    EXPECT_TRUE(WordDefinitions::shared().isLoaded());
    // Later look-ups use what was read: a changed file is not seen until the table is dropped.
    package("arm\t\tnoun\tchanged\n");
    EXPECT_EQ(WordDefinitions::shared().find("arm")->senses[0].text, "a human limb");
    WordDefinitions::shared().unload();
    EXPECT_EQ(WordDefinitions::shared().find("arm")->senses[0].text, "changed");
}

TEST_F(WordDefinitionsTest, FindsEveryWordOfTheTableAndNothingElse) {
    package(kTable);
    struct Case {
        const char* word;
        bool found;
        const char* base;
        std::vector<std::string> parts;
    };
    // ARM shows that case is ignored. "am" and "arms" lie close to a real word, "zzz" sorts after
    // the last one, and "# word" is the first field of the comment line.
    const Case cases[] = {
        {"arm", true, "", {"noun", "verb"}},
        {"ARM", true, "", {"noun", "verb"}},
        {"mice", true, "mouse", {"noun"}},
        {"ram", true, "", {"verb"}},
        {"walked", true, "walk", {"verb"}},
        {"am", false, "", {}},
        {"arms", false, "", {}},
        {"a", false, "", {}},
        {"zzz", false, "", {}},
        {"", false, "", {}},
        {"# word", false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const auto entry = WordDefinitions::shared().find(c.word);
        // A mismatch ends the test here, so after the continue below the entry holds a value.
        ASSERT_EQ(entry.has_value(), c.found);
        if (!entry) {
            continue;
        }
        EXPECT_EQ(entry->baseForm, c.base);
        std::vector<std::string> parts;
        for (const auto& sense : entry->senses) {
            parts.push_back(sense.partOfSpeech);
            EXPECT_FALSE(sense.text.empty());
            EXPECT_EQ(sense.text.find('\r'), std::string::npos);
        }
        EXPECT_EQ(parts, c.parts);
    }
}

TEST_F(WordDefinitionsTest, ATableOutOfWordOrderOrMissingDefinesNothing) {
    // The first table is in descending order, the second repeats arm, so the order must be strict,
    // and the third is an empty file. One bad line discards the good ones too: arm is not found in
    // either of the first two.
    for (const char* table : {"ram\t\tverb\tstrike\narm\t\tnoun\tlimb\n",
                              "arm\t\tnoun\tlimb\narm\t\tverb\tarm again\n", ""}) {
        SCOPED_TRACE(table);
        package(table);
        // The previous pass has already looked words up, so without this the new file might not be
        // read.
        WordDefinitions::shared().unload();
        EXPECT_FALSE(WordDefinitions::shared().find("arm"));
        EXPECT_FALSE(WordDefinitions::shared().find("ram"));
    }
}

TEST_F(WordDefinitionsTest, ParsesLinesWithAtLeastOneSense) {
    struct Case {
        const char* line;
        std::size_t senses;
    };
    // A sense needs both its part and its text: a trailing "verb" without text is dropped and
    // leaves 1, while a lone "noun" with empty text leaves 0.
    const Case cases[] = {
        {"arm\t\tnoun\ta limb\tverb\tprepare", 2},
        {"arm\t\tnoun\ta limb\tverb", 1},
        {"arm\t\tnoun\ta limb\t\t", 1},
        {"arm\t\tnoun\t", 0},
        {"arm\t\t", 0},
        {"\t\tnoun\ta limb", 0},
        {"# arm\t\tnoun\ta limb", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto entry = WordDefinitions::parseLine(c.line);
        EXPECT_EQ(entry ? entry->senses.size() : 0u, c.senses);
    }
}

// The packaged table of the build: the words of level 1 are defined, and each entry has one
// or two senses.
TEST(ShippedDefinitionsTest, DefinesTheWordsOfTheFirstLevel) {
    // This test stands outside the fixture, so it handles the settings and the unloading itself.
    testsupport::SavedFileSettings saved;
    WordDefinitions::shared().unload();
    eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
    eg::Files::instance().setSearchPaths({"respub", "common_respub"});
    for (const char* word : {"arm", "ram", "mar"}) {
        SCOPED_TRACE(word);
        const auto entry = WordDefinitions::shared().find(word);
        ASSERT_TRUE(entry);
        EXPECT_GE(entry->senses.size(), 1u);
        EXPECT_LE(entry->senses.size(), 2u);
    }
    WordDefinitions::shared().unload();
}

}  // namespace
