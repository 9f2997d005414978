/*
 * Checks the rules of a regular puzzle against the fixture's level table: the verdict for each
 * swiped word, hints and their price, bonus cash, unlocking of the next level, and saving and
 * restoring of progress. Most cases go through play(), which sets up the player before starting a
 * level, because the relation between the two levels decides whether it is the current level or a
 * replay. Only the current level gives extra words, pays a bonus and writes the last-puzzle
 * record. Table-driven cases call freshRecords first, so that progress from one row cannot leak
 * into the next.
 */
#include "game/RegularRunningPuzzle.h"

#include <gtest/gtest.h>

#include "Platform/QXPlatformUtil.h"
#include "base/QXClock.h"
#include "libOrvSDK/core/OrvLog.h"
#include "support/BridgeTestSupport.h"
#include "support/PuzzleTestSupport.h"

using puzzletest::EventLog;
using puzzletest::PuzzleTest;
using Words = std::vector<std::string>;

namespace {

// Fixture configuration (tests/data/game/game_config.tsv).
constexpr int kHintCash = 25;
// Charged instead of the normal price while a hint discount is running.
constexpr int kHintDiscountCash = 15;
// Paid for bonus kind 1, which levels 1 and 5 carry.
constexpr int kBonusOneCash = 7;
// Paid for bonus kind 2, which level 3 carries. Kind 3 on level 7 pays no cash.
constexpr int kBonusLineCash = 13;

class RegularRunningPuzzleTest : public PuzzleTest {
protected:
    // The player's current level is `playerLevel`; the puzzle plays `level`.
    std::shared_ptr<RegularRunningPuzzle> play(int level, int playerLevel, int cash = 0) {
        // The player has to be set before start, which compares the level with the player's own to
        // tell the current level from a replay.
        givePlayer(playerLevel, cash);
        std::shared_ptr<RegularRunningPuzzle> puzzle = RegularRunningPuzzle::create();
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(puzzle->start(level));
        return puzzle;
    }
};

TEST_F(RegularRunningPuzzleTest, TheCurrentLevelReadsItsWordsBonusAndExtras) {
    const struct {
        int level;
        int playerLevel;
        Words targets;
        int bonusKind;
        Words extras;
    } cases[] = {
        // At or above the extra-word level: everything.
        {3, 3, {"den", "end", "need"}, 2, {"ned", "dene", "eden", "ended"}},
        // Below it: the bonus, but no extra words.
        {1, 1, {"tea", "eat", "tee"}, 1, {}},
        // Replays: only the words.
        {3, 5, {"den", "end", "need"}, 0, {}},
        {5, 7, {"eat", "tee", "tea"}, 0, {}},
        // Stray separators make no empty words.
        {4, 4, {"ant", "tan"}, 0, {"nat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " for a player at " +
                     std::to_string(c.playerLevel));
        // Without fresh records, a state saved by an earlier row for the same level could be
        // restored and the found words would not be empty.
        freshRecords();
        std::shared_ptr<RegularRunningPuzzle> puzzle = play(c.level, c.playerLevel);
        EXPECT_EQ(puzzle->getType(), 0);
        EXPECT_EQ(puzzle->getLevel(), c.level);
        EXPECT_EQ(puzzle->getLevelId(), c.level);
        // The "last" level is the player's current one, not the end of the table: level 3 counts
        // as last for a player at 3, but not for one at 5.
        EXPECT_EQ(puzzle->isLastLevel(), c.level == c.playerLevel);
        EXPECT_EQ(puzzle->getTargetWords(), c.targets);
        EXPECT_EQ(puzzle->getBonusKind(), c.bonusKind);
        EXPECT_EQ(puzzle->getExtraWords(), c.extras);
        EXPECT_TRUE(puzzle->getFoundWords().empty());
        EXPECT_FALSE(puzzle->isClear());
    }
}

TEST_F(RegularRunningPuzzleTest, EveryVerdictInTurn) {
    // The targets are "den", "end" and "need", so lengths 3 and 4 fit. The steps build on each
    // other and must stay in this order: the second "end" is a repeat only because the first one
    // was accepted.
    std::shared_ptr<RegularRunningPuzzle> puzzle = play(3, 3);
    EventLog events({GameEvent::GE_EXTRA_WORD_FOUND});
    const struct {
        const char* word;
        RunningPuzzle::CheckWordResult verdict;
        // Changes on failed words in this sequence: "ended" gives 1, "nede" gives 0 because four
        // letters fit, and "dneee" gives 1 again. The accepted and repeated words after it leave
        // the 1 in place until "dne" fails with a fitting length.
        int lengthFault;
        Words found;
        // The player's count of collected extra words. Target words do not raise it, so it ends at
        // 2 for "ned" and "eden".
        int jar;
    } steps[] = {
        {"d", RunningPuzzle::NORMAL, 0, {}, 0},
        // An extra word of a length no target word has is a length fault.
        {"ended", RunningPuzzle::FAIL, 1, {}, 0},
        {"nede", RunningPuzzle::FAIL, 0, {}, 0},
        {"dneee", RunningPuzzle::FAIL, 1, {}, 0},
        {"end", RunningPuzzle::SUCC, 1, {"end"}, 0},
        {"end", RunningPuzzle::REPEAT, 1, {"end"}, 0},
        {"ned", RunningPuzzle::EXTRA, 1, {"end", "ned"}, 1},
        // A found extra word is a repeat and does not fill the jar again.
        {"ned", RunningPuzzle::REPEAT, 1, {"end", "ned"}, 1},
        {"dne", RunningPuzzle::FAIL, 0, {"end", "ned"}, 1},
        {"e", RunningPuzzle::NORMAL, 0, {"end", "ned"}, 1},
        {"eden", RunningPuzzle::EXTRA, 0, {"end", "ned", "eden"}, 2},
        {"den", RunningPuzzle::SUCC, 0, {"end", "ned", "eden", "den"}, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.word);
        EXPECT_EQ(puzzle->checkWord(step.word), step.verdict);
        EXPECT_EQ(puzzle->getLengthFault(), step.lengthFault);
        EXPECT_EQ(puzzle->getFoundWords(), step.found);
        EXPECT_EQ(user()->getExtraWordCurNum(), step.jar);
        // Every accepted word is stored at once.
        EXPECT_EQ(storedLastPuzzle()->getFoundWords(), step.found);
    }
    // Two events for three swipes of extra words: the repeated "ned" sends none.
    ASSERT_EQ(events.entries.size(), 2u);
    EXPECT_EQ(events.entries[0].strs, Words{"ned"});
    EXPECT_EQ(events.entries[1].strs, Words{"eden"});
    // "need" is still missing. Extra words sit in the found list but do not count towards clearing
    // the level.
    EXPECT_FALSE(puzzle->isClear());
    EXPECT_EQ(user()->getLevel(), 3);
}

TEST_F(RegularRunningPuzzleTest, TheLastWordOfTheCurrentLevelPaysItsBonusAndUnlocksTheNext) {
    const struct {
        int level;
        Words words;
        int bonusKind;
        int bonusCash;
    } cases[] = {
        {1, {"tea", "eat", "tee"}, 1, kBonusOneCash},
        {3, {"den", "end", "need"}, 2, kBonusLineCash},
        // Found in another order: the bonus word is still the table's last word.
        {3, {"need", "den", "end"}, 2, kBonusLineCash},
        {7, {"hen", "hem"}, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        freshRecords();
        std::shared_ptr<RegularRunningPuzzle> puzzle = play(c.level, c.level, 100);
        EventLog events({GameEvent::GE_BONUS_REWARD, GameEvent::GE_LEVEL_UP});
        for (const std::string& word : c.words) {
            EXPECT_EQ(puzzle->checkWord(word), RunningPuzzle::SUCC) << word;
        }
        EXPECT_TRUE(puzzle->isClear());
        // Level 1 ends at 100 + 7 = 107 and level 3 at 100 + 13 = 113, whichever order the words
        // came in; level 7 stays at 100.
        EXPECT_EQ(user()->getCash(), 100 + c.bonusCash);
        EXPECT_EQ(user()->getLevel(), c.level + 1);
        std::vector<int> expected;
        // A bonus without cash sends no reward event, so level 7 expects the level-up alone. Where
        // there is a reward, it must come before the level-up.
        if (c.bonusCash != 0) {
            expected.push_back(GameEvent::GE_BONUS_REWARD);
        }
        expected.push_back(GameEvent::GE_LEVEL_UP);
        std::vector<int> sent;
        for (const EventLog::Entry& entry : events.entries) {
            sent.push_back(entry.id);
        }
        // Fatal on a mismatch, since the next check indexes the first entry.
        ASSERT_EQ(sent, expected);
        if (c.bonusCash != 0) {
            // The event carries the amount first and the bonus kind second.
            EXPECT_EQ(events.entries[0].ints, (std::vector<int>{c.bonusCash, c.bonusKind}));
        }
    }
}

TEST_F(RegularRunningPuzzleTest, AReplayAcceptsOnlyTargetWordsAndChangesNoRecord) {
    std::shared_ptr<RegularRunningPuzzle> puzzle = play(3, 5, 100);
    // Taken after play(), which writes the player itself; from here on the stored text must not
    // change by a single character.
    const std::string userBefore = stored("UserData");
    EventLog events({GameEvent::GE_BONUS_REWARD, GameEvent::GE_LEVEL_UP,
                     GameEvent::GE_EXTRA_WORD_FOUND, GameEvent::GE_CASH_CHANGED});
    // "ned" is an extra word of level 3, but a replay loads no extras, so it simply fails. Its
    // three letters fit a target, hence no length fault.
    EXPECT_EQ(puzzle->checkWord("ned"), RunningPuzzle::FAIL);
    EXPECT_EQ(puzzle->getLengthFault(), 0);
    for (const char* word : {"den", "end", "need"}) {
        EXPECT_EQ(puzzle->checkWord(word), RunningPuzzle::SUCC) << word;
    }
    EXPECT_TRUE(puzzle->isClear());
    EXPECT_TRUE(events.entries.empty());
    EXPECT_EQ(user()->getCash(), 100);
    EXPECT_EQ(user()->getLevel(), 5);
    EXPECT_EQ(stored("UserData"), userBefore);
    // The record stays empty even after a solved replay, so replaying cannot overwrite the
    // progress of the current level.
    EXPECT_EQ(stored("LastPuzzleData"), "");
}

TEST_F(RegularRunningPuzzleTest, ThreeHintsRevealTeaAndItsLastLetterSolvesTheLevel) {
    // The targets in table order are "eat", "tee" and "tea". With the first two found, each hint
    // goes to "tea" and reveals its next letter.
    std::shared_ptr<RegularRunningPuzzle> puzzle = play(5, 5, 100);
    EXPECT_EQ(puzzle->checkWord("eat"), RunningPuzzle::SUCC);
    EXPECT_EQ(puzzle->checkWord("tee"), RunningPuzzle::SUCC);
    EventLog events({GameEvent::GE_BONUS_REWARD, GameEvent::GE_LEVEL_UP});
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE("hint " + std::to_string(index + 1));
        // Checked before each hint, so it also shows that two revealed letters out of three do not
        // solve the word.
        EXPECT_FALSE(puzzle->isClear());
        const RunningPuzzle::HintInfo hint = puzzle->hint();
        EXPECT_EQ(hint.word, "tea");
        EXPECT_EQ(hint.index, index);
    }
    // The third hint found the word: its hint sequence is over.
    EXPECT_EQ(puzzle->getFoundWords(), (Words{"eat", "tee", "tea"}));
    EXPECT_EQ(puzzle->getHintWord(), "");
    EXPECT_EQ(puzzle->getHintedCount(), 0);
    EXPECT_TRUE(puzzle->isClear());
    // 100 - 75 + 7 = 32: a word completed by hints still earns the level's bonus.
    EXPECT_EQ(user()->getCash(), 100 - 3 * kHintCash + kBonusOneCash);
    EXPECT_EQ(user()->getLevel(), 6);
    ASSERT_EQ(events.entries.size(), 2u);
    EXPECT_EQ(events.entries[0].ints, (std::vector<int>{kBonusOneCash, 1}));
    EXPECT_EQ(events.entries[1].id, GameEvent::GE_LEVEL_UP);
    // The solved state stays in the record under level 5. A later start must recognise it as
    // finished and not restore it.
    std::shared_ptr<LastPuzzleData> saved = storedLastPuzzle();
    EXPECT_EQ(saved->getLevel(), 5);
    EXPECT_EQ(saved->getFoundWords(), (Words{"eat", "tee", "tea"}));
    EXPECT_EQ(saved->getHintedCount(), 0);
}

TEST_F(RegularRunningPuzzleTest, SwipingTheHintedWordEndsItsHintsAndTheNextHintStartsAfresh) {
    std::shared_ptr<RegularRunningPuzzle> puzzle = play(3, 3, 100);
    EXPECT_EQ(puzzle->hint().index, 0);
    EXPECT_EQ(puzzle->hint().index, 1);
    EXPECT_EQ(puzzle->getHintWord(), "den");
    // Finding another word leaves the hinted one alone: "den" keeps its two revealed letters until
    // it is found itself.
    EXPECT_EQ(puzzle->checkWord("end"), RunningPuzzle::SUCC);
    EXPECT_EQ(puzzle->getHintedCount(), 2);
    EXPECT_EQ(puzzle->checkWord("den"), RunningPuzzle::SUCC);
    EXPECT_EQ(puzzle->getHintWord(), "");
    EXPECT_EQ(puzzle->getHintedCount(), 0);
    // "den" and "end" are found by now, so the next hint moves to "need" and starts again at
    // letter 0.
    const RunningPuzzle::HintInfo next = puzzle->hint();
    EXPECT_EQ(next.word, "need");
    EXPECT_EQ(next.index, 0);
    EXPECT_EQ(storedLastPuzzle()->getHintedCount(), 1);
    EXPECT_EQ(user()->getCash(), 100 - 3 * kHintCash);
}

TEST_F(RegularRunningPuzzleTest, AHintThatCannotBePaidOrHasNoWordChargesNothing) {
    const struct {
        const char* what;
        int cash;
        Words foundFirst;
    } cases[] = {
        {"too little cash", kHintCash - 1, {}},
        {"no cash", 0, {}},
        {"every word found", 100, {"den", "end", "need"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshRecords();
        std::shared_ptr<RegularRunningPuzzle> puzzle = play(3, 3, c.cash);
        for (const std::string& word : c.foundFirst) {
            puzzle->checkWord(word);
        }
        // Read after the words are entered, because solving the level pays a bonus: in the last
        // row the balance is already 113 here, not 100.
        const int cashBefore = user()->getCash();
        const std::string savedBefore = stored("LastPuzzleData");
        EventLog events({GameEvent::GE_CASH_CHANGED});
        const RunningPuzzle::HintInfo hint = puzzle->hint();
        EXPECT_EQ(hint.word, "");
        EXPECT_EQ(hint.index, 0);
        EXPECT_EQ(user()->getCash(), cashBefore);
        EXPECT_EQ(puzzle->getHintWord(), "");
        EXPECT_EQ(puzzle->getHintedCount(), 0);
        EXPECT_EQ(stored("LastPuzzleData"), savedBefore);
        EXPECT_TRUE(events.entries.empty());
    }
}

TEST_F(RegularRunningPuzzleTest, AHintChargesThePriceOfTheMoment) {
    const struct {
        const char* what;
        int discountStartedAgo;  // seconds; -1 for never
        int cash;
        int cashAfter;
    } cases[] = {
        {"the normal price", -1, 30, 30 - kHintCash},
        {"all the cash", -1, kHintCash, 0},
        {"the discount price", 10, 30, 30 - kHintDiscountCash},
    };
    // The clock is frozen so that the discount's age is exactly 10 seconds when the hint is
    // charged, however long the case takes.
    QXClock::setFixed(1'800'000'000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshRecords();
        // A begin time of 0 stands for a discount that never started. It is set before the hint,
        // since the price is worked out when the hint is taken.
        extra()->setHintDiscountBeginTime(
            c.discountStartedAgo < 0 ? 0 : QXClock::now() - c.discountStartedAgo);
        std::shared_ptr<RegularRunningPuzzle> puzzle = play(3, 3, c.cash);
        // Cash equal to the price is enough, so the second row goes from 25 to 0. The discount row
        // keeps 30 - 15 = 15.
        EXPECT_EQ(puzzle->hint().word, "den");
        EXPECT_EQ(user()->getCash(), c.cashAfter);
        EXPECT_EQ(storedLastPuzzle()->getHintedCount(), 1);
    }
    // The fixed time is global and would carry over into later tests. The loop uses non-fatal
    // checks, so a failed one still reaches this line.
    QXClock::clearFixed();
}

TEST_F(RegularRunningPuzzleTest, TheDictionaryEntryOfAWordOpensInTheHostsBrowser) {
    // Declared outside the block so that it outlives its installation and the recorded addresses
    // can be read afterwards.
    bridgetest::UrlRecordingHost host;
    {
        bridgetest::HostInstalled installed(&host);
        std::shared_ptr<RegularRunningPuzzle> puzzle = play(3, 3);
        puzzle->openDictionary("need");
    }
    const std::vector<std::string>& opened = host.opened;
    EXPECT_EQ(opened, Words{AppConfig::setting("dictionaryUrl") + "need"});
    // rfind with position 0 matches at the start alone, which makes this a prefix check.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
}

TEST_F(RegularRunningPuzzleTest, AQuitLevelResumesWithItsWordsAndHintAfterAReplayInBetween) {
    {
        std::shared_ptr<RegularRunningPuzzle> puzzle = play(5, 5, 100);
        EXPECT_EQ(puzzle->checkWord("tee"), RunningPuzzle::SUCC);
        EXPECT_EQ(puzzle->checkWord("ate"), RunningPuzzle::EXTRA);
        // "tee" is found, so the first open target in table order is "eat". This leaves one
        // revealed letter to resume with.
        EXPECT_EQ(puzzle->hint().word, "eat");
    }
    const std::string saved = stored("LastPuzzleData");
    {
        // A replay of an earlier level, played to the end, in between.
        std::shared_ptr<RegularRunningPuzzle> replay = RegularRunningPuzzle::create();
        // Started directly rather than through play(), which would set the player again. The
        // replay takes a hint and finds words, none of which may reach the saved record.
        ASSERT_TRUE(replay->start(2));
        EXPECT_EQ(replay->checkWord("rat"), RunningPuzzle::SUCC);
        replay->hint();
        for (const char* word : {"art", "tar", "star"}) {
            replay->checkWord(word);
        }
        EXPECT_TRUE(replay->isClear());
    }
    EXPECT_EQ(stored("LastPuzzleData"), saved);
    // The next launch reads the records back from the store.
    store()->loadAll();
    std::shared_ptr<RegularRunningPuzzle> resumed = RegularRunningPuzzle::create();
    ASSERT_TRUE(resumed->start(5));
    // Extra words are restored along with targets, in the order they were found.
    EXPECT_EQ(resumed->getFoundWords(), (Words{"tee", "ate"}));
    EXPECT_EQ(resumed->getHintedCount(), 1);
    EXPECT_EQ(resumed->getHintWord(), "eat");
    // A restored extra word counts as already found; as a new one it would fill the jar a second
    // time.
    EXPECT_EQ(resumed->checkWord("ate"), RunningPuzzle::REPEAT);
    // The sequence continues with the second letter of "eat" because one letter had been revealed
    // before the quit.
    const RunningPuzzle::HintInfo next = resumed->hint();
    EXPECT_EQ(next.word, "eat");
    EXPECT_EQ(next.index, 1);
}

TEST_F(RegularRunningPuzzleTest, AStoredStateOfAnotherLevelOfAReplayOrOfASolvedLevelIsNotRestored) {
    const struct {
        const char* what;
        int savedLevel;
        int level;
        int playerLevel;
    } cases[] = {
        {"the state of the level before", 4, 5, 5},
        {"a replay of the saved level", 3, 3, 5},
        // Solved, but the process ended before the next level was unlocked.
        {"a solved state", 3, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshRecords();
        // The same words and hint count are stored in each row. They are the complete target list
        // of level 3, so in the last row level and player both match, and the finished word list
        // is the reason to start over.
        lastPuzzle()->setLevel(c.savedLevel);
        lastPuzzle()->setFoundWords({"need", "den", "end"});
        lastPuzzle()->setHintedCount(2);
        std::shared_ptr<RegularRunningPuzzle> puzzle = play(c.level, c.playerLevel);
        EXPECT_TRUE(puzzle->getFoundWords().empty());
        EXPECT_EQ(puzzle->getHintedCount(), 0);
        EXPECT_EQ(puzzle->getHintWord(), "");
        EXPECT_FALSE(puzzle->isClear());
    }
}

TEST_F(RegularRunningPuzzleTest, ALevelWithoutARowIsLoggedAndDoesNotStart) {
    givePlayer(6, 0);
    // A matching saved state is put in place on purpose: a start that fails must not pick up its
    // words either.
    lastPuzzle()->setLevel(6);
    lastPuzzle()->setFoundWords({"tea"});
    std::vector<std::string> errors;
    OrvRedirectLog([&errors](int, const char* text) { errors.emplace_back(text); });
    std::shared_ptr<RegularRunningPuzzle> puzzle = RegularRunningPuzzle::create();
    const bool started = puzzle->start(6);
    // The callback holds a reference to the local vector, so it is removed right after start,
    // before a fatal check could leave the function.
    OrvRedirectLog(nullptr);
    EXPECT_FALSE(started);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Classes/game/RegularRunningPuzzle:", 0), 0u) << errors[0];
    EXPECT_TRUE(puzzle->getTargetWords().empty());
    EXPECT_TRUE(puzzle->getFoundWords().empty());
}

// For each letter the tray takes the highest count within a single word, not the sum over the
// words. On level 3 "need" asks for two e's, while "den" and "end" add nothing, giving d, e, e, n.
// On level 7 "hen" and "hem" share h and e, so the tray is e, h, m, n although no word uses all
// four. The result is sorted.
TEST_F(RegularRunningPuzzleTest, TheTrayHoldsEachLetterAsOftenAsOneWordNeedsIt) {
    const struct {
        int level;
        std::vector<char> letters;
    } cases[] = {
        {1, {'a', 'e', 'e', 't'}},
        {2, {'a', 'r', 's', 't'}},
        {3, {'d', 'e', 'e', 'n'}},
        {7, {'e', 'h', 'm', 'n'}},
    };
    for (const auto& c : cases) {
        freshRecords();
        std::shared_ptr<RegularRunningPuzzle> puzzle = play(c.level, c.level);
        EXPECT_EQ(puzzle->calcUsedChars(), c.letters) << "level " << c.level;
    }
}

TEST_F(RegularRunningPuzzleTest, QueriesFollowTheTableOrderOfTheTargetWords) {
    std::shared_ptr<RegularRunningPuzzle> puzzle = play(3, 3);
    EXPECT_EQ(puzzle->getTargetWordsMaxLength(), 4);
    EXPECT_TRUE(puzzle->checkWordLength("abc"));
    // A length fits when some target word has it: level 3 has words of three and four letters,
    // none of two.
    EXPECT_FALSE(puzzle->checkWordLength("ab"));
    EXPECT_EQ(puzzle->findFirstUnfoundTargetWord(), "den");
    puzzle->checkWord("den");
    puzzle->checkWord("ned");
    EXPECT_TRUE(puzzle->isTarget("need"));
    EXPECT_FALSE(puzzle->isTarget("ned"));
    EXPECT_TRUE(puzzle->isExtra("ned"));
    EXPECT_TRUE(puzzle->isFound("ned"));
    EXPECT_FALSE(puzzle->isFound("end"));
    EXPECT_EQ(puzzle->findFirstUnfoundTargetWord(), "end");
    // Only targets are listed, in table order; the extra word "ned" plays no part.
    EXPECT_EQ(puzzle->getUnfoundWords(), (Words{"end", "need"}));
    // After a reset the queries still answer, with level 0, length 0 and empty results.
    puzzle->reset();
    EXPECT_EQ(puzzle->getLevel(), 0);
    EXPECT_TRUE(puzzle->getTargetWords().empty());
    EXPECT_TRUE(puzzle->getFoundWords().empty());
    EXPECT_EQ(puzzle->getTargetWordsMaxLength(), 0);
    EXPECT_EQ(puzzle->findFirstUnfoundTargetWord(), "");
}

using RegularRunningPuzzleDeathTest = RegularRunningPuzzleTest;

TEST_F(RegularRunningPuzzleDeathTest, AnEmptyWordStopsTheProcess) {
    std::shared_ptr<RegularRunningPuzzle> puzzle = play(3, 3);
    // An empty word breaks a precondition and gets no verdict. The statement runs in a child
    // process, so the test itself goes on, and the number pattern lets the source line move.
    EXPECT_DEATH(puzzle->checkWord(""),
                 "Classes/game/RunningPuzzle:[0-9]+.*Error: word should have length");
}

}  // namespace
