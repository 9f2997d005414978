/*
 * Runs a daily-challenge level from two tables: the puzzle table supplies the words, the rule
 * table the points needed and the shortest word length. The date and the day level select a puzzle
 * row, wrapping round when the rotation runs past either end of the table. Found words add to
 * m_score, which isClear compares with the rule. The score itself is not stored: loading a saved
 * puzzle restores the words and counts their points again, so initFromTable has to reset the score
 * before loadLastPuzzle runs.
 */
#include "game/DCRunningPuzzle.h"

#include <charconv>
#include <ctime>

#include "base/FatalAssert.h"
#include "base/GameRuntime.h"
#include "base/QXClock.h"
#include "base/TimeHelper.h"
#include "libOrvSDK/core/OrvLog.h"
#include "logic/DailyChallengeLogic.h"
#include "logic/LogicManager.h"
#include "store/ClientStoreData.h"
#include "store/DCLastPuzzleDatas.h"
#include "store/DailyChallengeData.h"
#include "store/LastPuzzleData.h"
#include "table/CDataTable.h"
#include "table/CTableSystem.h"
#include "table/GameConfig.h"
#include "table/TableColumns.h"
#include "table/TableManager.h"

namespace {

constexpr int kErrorLogLevel = 2;

std::shared_ptr<ClientStoreData> store() {
    return GameRuntime::GetInstance()->getClientStoreData();
}

const CDataTable* table(int id) {
    return Singleton<CTableSystem>::GetInstancePtr()->GetTableById(id);
}

// The rule row of a day level, or null (logged).
const FIELD* ruleRow(int dayLevel) {
    const FIELD* row = DailyChallengeLogic::getRuleRow(dayLevel);
    if (row == nullptr) {
        OrvLog(kErrorLogLevel, "%s:%d", fatalSourcePosition(__FILE__).c_str(), __LINE__);
    }
    return row;
}

// The decimal number of `length` characters of `text` from `at`.
bool digits(const std::string& text, std::size_t at, std::size_t length, int& value) {
    if (text.size() < at + length) {
        return false;
    }
    const char* begin = text.data() + at;
    // The whole field has to be digits: "2a" stops early at 'a' and is refused, as is a field
    // padded with a space.
    const auto [end, error] = std::from_chars(begin, begin + length, value);
    return error == std::errc() && end == begin + length;
}

int scoreOf(const std::string& word) {
    return GameRuntime::GetInstance()
        ->getLogicManager()
        ->getDailyChallengeLogic()
        ->getScoreByWordLength(static_cast<int>(word.size()));
}

}  // namespace

std::shared_ptr<DCRunningPuzzle> DCRunningPuzzle::create(const std::string& date) {
    return std::shared_ptr<DCRunningPuzzle>(new DCRunningPuzzle(date));
}

// Takes the current local time and replaces only its date, so two dates converted at the same
// moment share one time of day. mktime also normalises a date outside the calendar, such as day 31
// of a 30-day month, into the next month.
int DCRunningPuzzle::getTime(const std::string& date) {
    const std::time_t now = QXClock::now();
    std::tm local{};
    localtime_r(&now, &local);
    int year = 0;
    int month = 0;
    int day = 0;
    // A date that does not read as "%4d%02d%02d" (a damaged configuration value) keeps today.
    if (digits(date, 0, 4, year) && digits(date, 4, 2, month) && digits(date, 6, 2, day)) {
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        // The zone decides daylight saving for the new date: now's flag carried to a date
        // on the other side of a clock change would move the time by an hour, across
        // midnight late in the evening.
        local.tm_isdst = -1;
    }
    return static_cast<int>(std::mktime(&local));
}

RunningPuzzle::CheckWordResult DCRunningPuzzle::checkWord(const std::string& word) {
    const CheckWordResult verdict = RunningPuzzle::checkWord(word);
    // Only the no-target fault is refined here. With a minimum of 4, a 3-letter word becomes too
    // short and a 5-letter one has no length fault; without a rule row the minimum is 0, so no
    // word is too short.
    if (verdict == FAIL && m_lengthFault == LENGTH_FAULT_NO_TARGET) {
        const FIELD* rule = ruleRow(m_level);
        const int minLength = rule != nullptr ? rule[DailyChallengeColumn::MIN_LENGTH].iValue : 0;
        m_lengthFault =
            static_cast<int>(word.size()) < minLength ? LENGTH_FAULT_TOO_SHORT : LENGTH_FAULT_NONE;
    }
    return verdict;
}

bool DCRunningPuzzle::isClear() const {
    const FIELD* rule = ruleRow(m_level);
    return rule != nullptr && m_score >= rule[DailyChallengeColumn::POINTS].iValue;
}

int DCRunningPuzzle::getDCLevelTableLineIdx(int dayLevel) const {
    const std::string start = GameConfig::getInstacne()->getString("dailyChallengeStartDate");
    const int days = GetLocalTimeDiffDay(getTime(start), getTime(m_date));
    // Level 3 two days after the start gives 3 + 5 × 2 - 1 = 12, and level 1 on the start day
    // gives 0. A date before the start gives a negative index, which initFromTable wraps.
    return dayLevel + LEVELS_PER_DAY * days - 1;
}

bool DCRunningPuzzle::initFromTable() {
    if (m_level > LEVELS_PER_DAY) {
        QX_FATAL("DC level should no bigger than 5");
    }
    m_score = 0;
    // An empty puzzle table has no row to rotate through: the day cannot start.
    const CDataTable* puzzles = table(TableManager::DAILY_CHALLENGE_LEVEL);
    const int rows = puzzles != nullptr && puzzles->GetColCount() > DailyChallengeLevelColumn::WORDS
                         ? puzzles->GetRowCount()
                         : 0;
    if (rows <= 0) {
        OrvLog(kErrorLogLevel, "%s:%d", fatalSourcePosition(__FILE__).c_str(), __LINE__);
        return false;
    }
    int index = getDCLevelTableLineIdx(m_level);
    if (index < 0) {
        // Adds just enough whole tables to reach zero or above, since % keeps the sign of a
        // negative index. With 10 rows, -3 becomes 7 and -13 becomes -13 + 20 = 7.
        index += rows * ((-index + rows - 1) / rows);
    }
    m_row = index % rows;
    const FIELD* row = puzzles->GetLineByLineNo(static_cast<unsigned>(m_row));
    m_targetWords = splitWords(row[DailyChallengeLevelColumn::WORDS].pString);
    // Without a rule row the level could never be cleared, because isClear would stay false, so
    // loading fails instead.
    return ruleRow(m_level) != nullptr;
}

int DCRunningPuzzle::getLevelId() const {
    const CDataTable* puzzles = table(TableManager::DAILY_CHALLENGE_LEVEL);
    const FIELD* row =
        puzzles != nullptr ? puzzles->GetLineByLineNo(static_cast<unsigned>(m_row)) : nullptr;
    return row != nullptr ? row[DailyChallengeLevelColumn::ID].iValue : 0;
}

void DCRunningPuzzle::findWord(const std::string& word) {
    // Points come before the base call, which records the word and may finish the level: isClear
    // has to see the score with this word in it.
    m_score += scoreOf(word);
    RunningPuzzle::findWord(word);
}

void DCRunningPuzzle::finish() {
    // After the fifth level this stores 6, the value above LEVELS_PER_DAY by which GameCtrl
    // recognises a fully cleared day.
    store()->getDailyChallengeData()->setLevel(m_date, m_level + 1);
}

void DCRunningPuzzle::saveLastPuzzle() {
    store()->getDCLastPuzzleDatas()->setPuzzleData(
        m_date, LastPuzzleData::createEntry(m_level, m_foundWords, m_hintedCount));
}

void DCRunningPuzzle::loadLastPuzzle() {
    std::shared_ptr<LastPuzzleData> last = store()->getDCLastPuzzleDatas()->getPuzzleData(m_date);
    // Progress saved for another level of the same day is ignored, and the level starts with no
    // words found.
    if (last == nullptr || last->getLevel() != m_level) {
        return;
    }
    m_foundWords = last->getFoundWords();
    m_hintedCount = last->getHintedCount();
    if (m_hintedCount != 0) {
        // The entry holds only the hint count, so the hinted word is worked out again; the found
        // words have to be restored first, or a word already found could be chosen.
        m_hintWord = findFirstUnfoundTargetWord();
    }
    recalcScore();
}

// Adds to m_score without clearing it, so a second call on the same puzzle would count each found
// word twice.
void DCRunningPuzzle::recalcScore() {
    for (const std::string& word : m_foundWords) {
        m_score += scoreOf(word);
    }
}
