// The packaged tables hold every row and key the game addresses, in the shapes the game relies
// on (a broken packaged table has no fallback).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "base/AppConfig.h"
#include "base/StringHelper.h"
#include "engine/services/Files.h"
#include "support/SavedFileSettings.h"
#include "support/TableTestSupport.h"
#include "support/TempDir.h"
#include "table/CTableSystem.h"
#include "table/ShopCatalogue.h"
#include "table/TableConfig.h"
#include "table/TableManager.h"

using table_test::LogCapture;

namespace {

// Looked up one by one in EveryConfigurationKeyIsPresent. The list is kept by hand, so a key that
// the game starts to read is covered only once it is added here; the count is taken with std::size
// and needs no update.
const char* const kGameKeys[] = {"initCash",
                                 "hintCash",
                                 "hintDiscountCash",
                                 "hintDiscountDuration",
                                 "extraBeginLevel",
                                 "bonusOneCash",
                                 "bonusLineCash",
                                 "minChapterReward",
                                 "dailyBonus",
                                 "firstDayDailyBonusLevel",
                                 "dailyChallengeUnlockLevel",
                                 "dailyChallengeStartDate",
                                 "dailyChallengeScores",
                                 "dailyChallengeExpireCash",
                                 "dailyChallengeStars",
                                 "rateLevel",
                                 "rateReward",
                                 "donateLevel",
                                 "adLevel",
                                 "adInterval",
                                 "bannerAdLevel",
                                 "beginnerOfferLevel",
                                 "beginnerOfferDuration",
                                 "saleOfferDuration",
                                 "beginnerOfferCDTime",
                                 "saleOfferCDTime",
                                 "rewardedVideoWatchCashs",
                                 "rewardedVideoWatchCashAdjust",
                                 "rewardedVideoPaidUserWatchAdjust",
                                 "rewardedVideoPaidUserWatchCount",
                                 "rewardedVideoLevelCountMap",
                                 "appUpdateReward",
                                 "appUpdateMinLevel"};

// Only the presence of these keys is tested, not that they have a value: serverUrl is packaged
// empty and still counts as present.
const char* const kClientKeys[] = {"serverUrl",
                                   "admobAppIdIos",
                                   "admobAppIdGP",
                                   "admobAppIdAmazon",
                                   "admobAdRewardedVideoUnitIdIos",
                                   "admobAdRewardedVideoUnitIdGP",
                                   "admobAdRewardedVideoUnitIdAmazon",
                                   "admobAdFullScreenUnitIdsIos",
                                   "admobAdFullScreenUnitIdsGP",
                                   "admobAdFullScreenUnitIdsAmazon",
                                   "admobAdBannerUnitIdsIos",
                                   "admobAdBannerUnitIdsGP",
                                   "admobAdBannerUnitIdsAmazon",
                                   "admobFloorMode"};

const char* const kLocalKeys[] = {"isOpenDonate",   "mail",          "mailSubject",
                                  "talkingDataIos", "talkingDataGP", "talkingDataAmazon"};

// Cuts a table cell at its commas. Word lists use this form, and so do the two-number ranges of
// the user type table.
std::vector<std::string> words(const char* list) {
    return split(list, ',');
}

// Each letter's largest count in any one word: the letters on the tray.
std::map<char, int> trayOf(const std::vector<std::string>& targets) {
    // For "noon,on" the first word needs two n and two o, the second one of each, so the tray
    // holds n twice and o twice: four letters, not six.
    std::map<char, int> tray;
    for (const std::string& word : targets) {
        std::map<char, int> counts;
        for (char c : word) {
            ++counts[c];
        }
        // Taking the maximum and not the sum lets words share letters. tray[c] starts at zero for
        // a letter not seen before, so its first count is always taken over.
        for (auto [c, n] : counts) {
            tray[c] = std::max(tray[c], n);
        }
    }
    return tray;
}

// Adds up the copies of each letter, so a letter needed twice counts as two places on the tray.
int traySize(const std::map<char, int>& tray) {
    int size = 0;
    for (auto [c, n] : tray) {
        size += n;
    }
    return size;
}

// Takes the tray by value because it uses the letters up while it reads the word. With one each of
// a, r and m, "mama" fails at its second m, where the count drops from 0 to -1. A letter that is
// not on the tray starts at 0 and fails at once.
bool spellable(const std::string& word, std::map<char, int> tray) {
    for (char c : word) {
        if (--tray[c] < 0) {
            return false;
        }
    }
    return true;
}

// The range test rejects spaces, capitals, digits and accented bytes, so a stray blank after a
// comma in a word list shows up as a failure. The length test rejects empty pieces and single
// letters.
bool isLowercaseWord(const std::string& word) {
    return word.size() >= 2 &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

// Each test works on the real resource directory, with a new temporary directory as the writable
// path, so that no downloaded table can take the place of a packaged one.
class ShippedTables : public ::testing::Test {
protected:
    // The order matters: reload() reads the tables through the file service, so the settings, the
    // resource root and the writable path must be in place first. A failed ASSERT here keeps the
    // test body from running on half a setup.
    void SetUp() override {
        ASSERT_TRUE(AppConfig::loadSettings(WORDLOOM_RESOURCE_DIR "/settings.json"));
        eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
        eg::Files::instance().setSearchPaths({});
        ASSERT_TRUE(eg::Files::instance().setWritablePath(writable_.path().string()));
        TableManager::getInstance()->reload();
    }

    // Dereferences the registry's pointer without a test, so it is only for ids that reload() has
    // registered.
    static const CDataTable& table(int id) {
        return *Singleton<CTableSystem>::GetInstancePtr()->GetTableById(id);
    }
    // Finds a row by its position from zero, not by the id in its first column; GetlineById does
    // the latter. The result points at the row's first field, and the tests index it by column.
    static const FIELD* row(int id, int n) {
        return table(id).GetLineByLineNo(static_cast<unsigned>(n));
    }
    static TableConfig config(int id) {
        TableConfig values;
        values.init(id);
        return values;
    }

    testsupport::SavedFileSettings savedFiles_;
    testsupport::TempDir writable_{"shipped"};
};

// The lookups throw their results away: a missing key reads as an empty string, which is also a
// legal value, so only the log tells the two apart.
TEST_F(ShippedTables, EveryConfigurationKeyIsPresent) {
    // The capture must exist before the first lookup, because a configuration reports a missing
    // key only on the first read of it.
    LogCapture log;
    const struct {
        int id;
        const char* const* keys;
        std::size_t count;
    } tables[] = {{TableManager::GAME_CONFIG, kGameKeys, std::size(kGameKeys)},
                  {TableManager::CLIENT_CONFIG, kClientKeys, std::size(kClientKeys)},
                  {TableManager::LOCAL_CONFIG, kLocalKeys, std::size(kLocalKeys)}};
    for (const auto& t : tables) {
        const TableConfig values = config(t.id);
        for (std::size_t n = 0; n < t.count; ++n) {
            values.getString(t.keys[n]);
        }
    }
    EXPECT_EQ(log.count("is missing"), 0) << log.text();
}

// Checks how values relate to each other more than their exact amounts, so the economy can be
// tuned without touching this test as long as these relations hold.
TEST_F(ShippedTables, GameConfigurationValuesHaveTheShapesTheGameNeeds) {
    const TableConfig game = config(TableManager::GAME_CONFIG);
    EXPECT_GT(game.getInt("hintCash"), 0);
    // Strictly below the normal price and, with the next check, still above zero: a discounted
    // hint is cheaper but never free.
    EXPECT_LT(game.getInt("hintDiscountCash"), game.getInt("hintCash"));
    EXPECT_GT(game.getInt("hintDiscountCash"), 0);
    // The starting cash must pay for at least one hint at full price.
    EXPECT_GE(game.getInt("initCash"), game.getInt("hintCash"));
    const std::vector<int> stars = game.getIntVec("dailyChallengeStars");
    // An ASSERT, because stars.back() below is undefined on an empty list.
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_TRUE(std::is_sorted(stars.begin(), stars.end()));
    EXPECT_LE(stars.back(), 93);
    EXPECT_GE(game.getIntVec("beginnerOfferCDTime").size(), 2u);
    EXPECT_GE(game.getIntVec("saleOfferCDTime").size(), 2u);
    EXPECT_GE(game.getIntVec("rewardedVideoWatchCashs").size(), 1u);
    EXPECT_GE(game.getIntIntMap("rewardedVideoLevelCountMap").size(), 1u);
    EXPECT_GT(game.getFloat("rewardedVideoPaidUserWatchAdjust"), 0.0f);
    const std::string start = game.getString("dailyChallengeStartDate");
    // Eight characters, all of them digits. This fixes the form only; whether the digits name a
    // real day is not tested.
    EXPECT_EQ(start.size(), 8u);
    EXPECT_EQ(start.find_first_not_of("0123456789"), std::string::npos);
    // Column 2 of the last chapter row is the last level of the game, since the chapters follow
    // each other without gaps (see ChaptersCoverEveryLevelAndLevelsAreSolvable). An unlock level
    // beyond it could never be reached.
    const int lastLevel =
        row(TableManager::CHAPTER, table(TableManager::CHAPTER).GetRowCount() - 1)[2].iValue;
    EXPECT_LE(game.getInt("dailyChallengeUnlockLevel"), lastLevel);
    EXPECT_LE(game.getInt("extraBeginLevel"), lastLevel);

    const TableConfig client = config(TableManager::CLIENT_CONFIG);
    // The packaged game plays offline until a server is named on the command line.
    EXPECT_EQ(client.getString("serverUrl"), "");
    EXPECT_FALSE(client.getStringVec("admobAdFullScreenUnitIdsGP").empty());
    EXPECT_FALSE(client.getString("admobAppIdGP").empty());
}

// Walks the rows once, checks each one by itself and collects the ids by kind, then checks the
// kinds as a whole.
TEST_F(ShippedTables, ShopRowsFollowTheShopLayout) {
    const CDataTable& shop = table(TableManager::IAP_SHOP);
    ASSERT_GE(shop.GetRowCount(), 6);
    std::map<std::string, std::vector<int>> idsByKind;
    // One set per platform: the same store id may serve two platforms, but must not appear twice
    // on one of them.
    std::set<std::string> storeIds[3];
    for (int n = 0; n < shop.GetRowCount(); ++n) {
        const FIELD* line = row(TableManager::IAP_SHOP, n);
        const std::string kind = line[2].pString;
        idsByKind[kind].push_back(line[0].iValue);
        EXPECT_NE(line[0].iValue, 0);
        // The first six rows must be plain cash offers; the other kinds may only follow them.
        if (n < 6) {
            EXPECT_EQ(kind, "cash") << "line " << n;
        }
        EXPECT_GT(line[3].iValue, 0) << n;
        EXPECT_GT(line[6].fValue, 0.0f) << n;
        // The price is stored twice, as text in column 5 and as a number in column 6. The text
        // must be the number with two decimals: 0.99 gives "$0.99", and 5 would have to read
        // "$5.00".
        EXPECT_EQ(std::string(line[5].pString), FormatStr("$%.2f", line[6].fValue)) << n;
        const std::string badge = line[7].pString;
        EXPECT_TRUE(badge.empty() || badge == "Popular" || badge == "BestDeal") << badge;
        // Columns 9, 10 and 11 hold the store ids, one column per platform.
        for (int platform = 0; platform < 3; ++platform) {
            const std::string id = line[9 + platform].pString;
            EXPECT_FALSE(id.empty()) << n;
            // insert() gives false in second when the id is already in the set, which is how a
            // duplicate is found.
            EXPECT_TRUE(storeIds[platform].insert(id).second) << id;
        }
    }
    // Compares ids and order: exactly two donate rows, 10 before 11. For a kind without rows,
    // operator[] adds an empty list, so the size checks below fail cleanly instead of reading a
    // missing entry.
    EXPECT_EQ(idsByKind["donate"], (std::vector<int>{10, 11}));
    EXPECT_GE(idsByKind["beginner"].size(), 1u);
    EXPECT_GE(idsByKind["sale"].size(), 1u);
    // Catches a misspelt kind, which would otherwise just form a group of its own.
    for (const auto& [kind, ids] : idsByKind) {
        EXPECT_TRUE(kind == "cash" || kind == "donate" || kind == "beginner" || kind == "sale")
            << kind;
    }
}

// The number of products shows that no row is dropped; the first product, compared field by field,
// shows that the columns land in the right members.
TEST_F(ShippedTables, TheShopCatalogueOffersEveryShopRowWithItsStoreIds) {
    const std::vector<ShopCatalogue::Product> products = ShopCatalogue::products();
    ASSERT_EQ(static_cast<int>(products.size()), table(TableManager::IAP_SHOP).GetRowCount());
    const ShopCatalogue::Product& first = products.front();
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.name, "Handful of coins");
    EXPECT_EQ(first.cash, 250);
    EXPECT_EQ(first.price, "$0.99");
    EXPECT_EQ(first.iosId, "wordloom.ios.coins_250");
    EXPECT_EQ(first.googlePlayId, "com.wordloom.coins_250");
    EXPECT_EQ(first.amazonId, "com.wordloom.amazon.coins_250");
}

// Compares the names and kinds the code asks for with the audio rows, and the audio rows with the
// files in the package. Rows beyond the needed ones are allowed, but their files must exist too.
TEST_F(ShippedTables, EverySoundTheCodePlaysIsListed) {
    const std::map<std::string, std::string> needed = {
        {"ui", "music"},     {"button", "effect"},  {"hint", "effect"},    {"shuffle", "effect"},
        {"link", "effect"},  {"wrong", "effect"},   {"correct", "effect"}, {"excellent", "effect"},
        {"extra", "effect"}, {"coin_fly", "effect"}};
    std::map<std::string, std::string> listed;
    std::set<std::string> packaged;
    for (int n = 0; n < table(TableManager::AUDIO).GetRowCount(); ++n) {
        const FIELD* line = row(TableManager::AUDIO, n);
        listed[line[1].pString] = line[3].pString;
        EXPECT_TRUE(CTableSystem::IsSafeRelativeName(line[2].pString)) << line[2].pString;
        // SetUp left the search path list empty, so the two directories are put in front of the
        // name here. A file in either of them is enough, and one in both counts once because
        // packaged is a set.
        for (const char* searchPath : {"respub/", "common_respub/"}) {
            if (eg::Files::instance().isFileExist(searchPath + std::string(line[2].pString))) {
                packaged.insert(line[1].pString);
            }
        }
    }
    EXPECT_EQ(packaged.size(), listed.size()) << "an audio row names a file the package lacks";
    for (const auto& [name, kind] : needed) {
        // operator[] gives an empty kind for a sound that is not listed, so a missing row fails
        // this comparison by name.
        EXPECT_EQ(listed[name], kind) << name;
    }
}

// The chapter pass comes first because it yields the range of levels; the second pass then looks
// up each level in that range and checks its words.
TEST_F(ShippedTables, ChaptersCoverEveryLevelAndLevelsAreSolvable) {
    const CDataTable& chapters = table(TableManager::CHAPTER);
    ASSERT_GE(chapters.GetRowCount(), 1);
    int nextLevel = 1;
    for (int n = 0; n < chapters.GetRowCount(); ++n) {
        const FIELD* line = row(TableManager::CHAPTER, n);
        EXPECT_EQ(line[0].iValue, n + 1);
        // Each chapter must begin right after the one before. If chapter 1 ends at level 10,
        // nextLevel becomes 11 and chapter 2 must start there; a gap or an overlap fails here.
        EXPECT_EQ(line[1].iValue, nextLevel) << "chapter " << n + 1;
        EXPECT_GE(line[2].iValue, line[1].iValue);
        EXPECT_GT(line[3].iValue, 0);
        EXPECT_GT(line[4].iValue, 0);
        nextLevel = line[2].iValue + 1;
    }
    const int extraBegin = config(TableManager::GAME_CONFIG).getInt("extraBeginLevel");
    // nextLevel is now one past the last chapter's last level, hence the strict comparison.
    for (int level = 1; level < nextLevel; ++level) {
        const FIELD* line = table(TableManager::LEVEL).GetlineById(level);
        // Stops the test at a missing level, since the row is dereferenced right below.
        ASSERT_NE(line, nullptr) << "level " << level;
        const std::vector<std::string> targets = words(line[3].pString);
        ASSERT_FALSE(targets.empty()) << level;
        const std::map<char, int> tray = trayOf(targets);
        // Seven letters is the limit for the tray, counted over all target words of the level
        // together.
        EXPECT_LE(traySize(tray), 7) << level;
        std::set<std::size_t> lengths;
        for (const std::string& word : targets) {
            EXPECT_TRUE(isLowercaseWord(word)) << level << " " << word;
            lengths.insert(word.size());
        }
        // A set drops repeats, so a smaller set means that a target word is listed twice.
        EXPECT_EQ(std::set<std::string>(targets.begin(), targets.end()).size(), targets.size());
        // Extra words count only from extraBeginLevel on, so the extra column of earlier levels is
        // not examined.
        if (level < extraBegin) {
            continue;
        }
        // An extra word has to be spelled from the same tray, must not be a target, and needs the
        // length of some target. With the targets "arm,ram" the word "mar" passes, while "am" can
        // be spelled but fails on its length.
        for (const std::string& extra : words(line[4].pString)) {
            EXPECT_TRUE(isLowercaseWord(extra)) << level << " " << extra;
            EXPECT_TRUE(spellable(extra, tray)) << level << " " << extra;
            EXPECT_EQ(std::count(targets.begin(), targets.end(), extra), 0) << extra;
            EXPECT_EQ(lengths.count(extra.size()), 1u) << level << " " << extra;
        }
    }
}

// Checks that finding every word of a puzzle earns enough points for the rule that applies to its
// row.
TEST_F(ShippedTables, DailyPuzzlesCanBeClearedByScore) {
    const CDataTable& rules = table(TableManager::DAILY_CHALLENGE);
    const CDataTable& puzzles = table(TableManager::DAILY_CHALLENGE_LEVEL);
    // The rules must exist under the ids 1 to 5, because the loop over the puzzles looks them up
    // without a null test.
    for (int level = 1; level <= 5; ++level) {
        const FIELD* rule = rules.GetlineById(level);
        ASSERT_NE(rule, nullptr) << level;
        EXPECT_GE(rule[1].iValue, 2);
        EXPECT_GT(rule[2].iValue, 0);
    }
    ASSERT_GT(puzzles.GetRowCount(), 0);
    // Puzzles come in groups of five, one for each rule; a remainder would leave the last group
    // incomplete.
    EXPECT_EQ(puzzles.GetRowCount() % 5, 0);
    const std::vector<int> scores =
        config(TableManager::GAME_CONFIG).getIntVec("dailyChallengeScores");
    for (int n = 0; n < puzzles.GetRowCount(); ++n) {
        // Row 0 uses rule 1, row 4 uses rule 5, and row 5 starts again with rule 1.
        const FIELD* rule = rules.GetlineById(n % 5 + 1);
        std::size_t longest = 0;
        int total = 0;
        const std::vector<std::string> targets =
            words(row(TableManager::DAILY_CHALLENGE_LEVEL, n)[2].pString);
        for (const std::string& word : targets) {
            EXPECT_TRUE(isLowercaseWord(word)) << n << " " << word;
            longest = std::max(longest, word.size());
            // scores begins with the value for two-letter words, so a five-letter word reads
            // scores[3]. The subtraction is unsigned: a one-letter word wraps to a huge index,
            // which this ASSERT stops before the access below.
            ASSERT_LT(word.size() - 2, scores.size()) << "no score for " << word;
            total += scores[word.size() - 2];
        }
        // Column 2 of the rule is the score to reach. The total of all words must be at least
        // that, or the puzzle could not be cleared.
        EXPECT_GE(total, rule[2].iValue) << "row " << n;
        EXPECT_GE(longest, 3u);
        EXPECT_LE(longest, 7u);
        // The length in column 1 of the rule must not exceed the longest word, so at least one
        // word of the puzzle is that long.
        EXPECT_LE(static_cast<std::size_t>(rule[1].iValue), longest) << "row " << n;
        EXPECT_LE(traySize(trayOf(targets)), 7) << "row " << n;
    }
}

TEST_F(ShippedTables, RewardTablesHaveTheirRows) {
    const CDataTable& jar = table(TableManager::EXTRA_WORD);
    ASSERT_GT(jar.GetRowCount(), 0);
    for (int n = 0; n < jar.GetRowCount(); ++n) {
        // The ids must count up from 1 without gaps, in row order.
        EXPECT_EQ(row(TableManager::EXTRA_WORD, n)[0].iValue, n + 1);
        EXPECT_GT(row(TableManager::EXTRA_WORD, n)[1].iValue, 0);
    }
    for (int type = 1; type <= 4; ++type) {
        const FIELD* line = table(TableManager::USER_TYPE).GetlineById(type);
        ASSERT_NE(line, nullptr) << type;
        // Both columns hold a range as text, lower bound first, such as "0,1.5". Equal bounds are
        // accepted. A piece that is not a number makes std::stof throw, which also fails the test.
        for (int col : {2, 3}) {
            const std::vector<std::string> range = words(line[col].pString);
            ASSERT_EQ(range.size(), 2u) << type;
            EXPECT_LE(std::stof(range[0]), std::stof(range[1])) << type;
        }
    }
    const CDataTable& adjust = table(TableManager::CHAPTER_REWARD_ADJUST);
    ASSERT_GT(adjust.GetRowCount(), 0);
    // Starts at the second row and compares it with the one before, so column 1 must rise
    // strictly; two equal neighbours fail.
    for (int n = 1; n < adjust.GetRowCount(); ++n) {
        EXPECT_LT(row(TableManager::CHAPTER_REWARD_ADJUST, n - 1)[1].iValue,
                  row(TableManager::CHAPTER_REWARD_ADJUST, n)[1].iValue);
    }
    // Only two guide types are required; further ones may be present, and one type may fill
    // several rows.
    std::set<std::string> guideTypes;
    for (int n = 0; n < table(TableManager::GUIDE).GetRowCount(); ++n) {
        guideTypes.insert(row(TableManager::GUIDE, n)[1].pString);
    }
    EXPECT_EQ(guideTypes.count("challenge"), 1u);
    EXPECT_EQ(guideTypes.count("extra_words"), 1u);
}
