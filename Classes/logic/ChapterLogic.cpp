/*
 * Answers questions about chapters by combining the level ranges of the chapter table with the
 * player's current level, both read afresh on each query. Table access goes through
 * chapterTable(), which checks the column count and types first, so the methods can index a row by
 * ChapterColumn and read iValue directly. States and counts come from comparing the player's level
 * with a row's first and end level. The reward is worked out by calcChapterRewardCashByEndLevel()
 * and paid and announced by giveChapterRewardByEndLevel().
 */
#include "logic/ChapterLogic.h"

#include <algorithm>
#include <climits>

#include "base/FatalAssert.h"
#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "logic/LogicManager.h"
#include "logic/MissingRowLog.h"
#include "logic/UserTypeLogic.h"
#include "store/ClientStoreData.h"
#include "store/UserData.h"
#include "table/CTableSystem.h"
#include "table/GameConfig.h"
#include "table/TableColumns.h"
#include "table/TableManager.h"

namespace {

std::shared_ptr<UserData> user() {
    return GameRuntime::GetInstance()->getClientStoreData()->getUserData();
}

// The chapter table, or null (logged) when it is not loaded or lacks the columns read here.
const CDataTable* chapterTable() {
    const CDataTable* table =
        Singleton<CTableSystem>::GetInstancePtr()->GetTableById(TableManager::CHAPTER);
    // The last column index must be below the column count, otherwise reading a row at that index
    // would run past its end.
    if (table == nullptr || table->GetColCount() <= ChapterColumn::REWARD_NON_BUYER) {
        QX_LOG_MISSING_ROW();
        return nullptr;
    }
    // Callers read iValue without looking at the type, so one column of another type rejects the
    // whole table.
    for (int column = ChapterColumn::ID; column <= ChapterColumn::REWARD_NON_BUYER; ++column) {
        if (table->GetColType(column) != CDataTable::FT_INT) {
            QX_LOG_MISSING_ROW();
            return nullptr;
        }
    }
    return table;
}

// A null table counts as empty, so loops bounded by this count never touch the null pointer.
int rowCount(const CDataTable* table) {
    return table != nullptr ? table->GetRowCount() : 0;
}

// A missing table and an unknown id both end in a null row, which leaves callers a single case to
// handle.
const FIELD* rowById(int chapterId) {
    const CDataTable* table = chapterTable();
    const FIELD* row = table != nullptr ? table->GetlineById(chapterId) : nullptr;
    if (row == nullptr) {
        QX_LOG_MISSING_ROW();
    }
    return row;
}

// A float reward as int, truncated toward zero; beyond the int range it stays at the edge.
int truncateReward(float reward) {
    // INT_MAX as a float rounds up to 2147483648, so >= catches each value too large for the cast,
    // which would be undefined behaviour. Between the limits 12.9 becomes 12. The caller must rule
    // out NaN, which passes both tests.
    if (reward >= static_cast<float>(INT_MAX)) {
        return INT_MAX;
    }
    if (reward <= static_cast<float>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(reward);
}

}  // namespace

std::shared_ptr<ChapterLogic> ChapterLogic::create() {
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<ChapterLogic>(new ChapterLogic());
}

int ChapterLogic::getChapterNum() const {
    return rowCount(chapterTable());
}

int ChapterLogic::getLastChapter() const {
    // Uses the row count as a chapter id, which relies on ids running 1, 2, 3 and so on without
    // gaps: 20 rows mean chapter 20 is the last.
    return getChapterNum();
}

int ChapterLogic::getLastLevel() const {
    const CDataTable* table = chapterTable();
    // Covers a null table as well as an empty one; without it the line below would ask for row −1.
    if (rowCount(table) == 0) {
        return 0;
    }
    // The last row stands for the highest chapter, so the table must be ordered by level.
    return table->GetLineByLineNo(table->GetRowCount() - 1)[ChapterColumn::END_LEVEL].iValue;
}

int ChapterLogic::getChapterIdByLevel(int level) const {
    // Beyond the last level.
    if (level > getLastLevel()) {
        // Without chapters the last level is 0, so any positive level ends here and gets chapter
        // 0.
        return getLastChapter();
    }
    // The first chapter whose range holds the level.
    const CDataTable* table = chapterTable();
    // Both ends of a range belong to the chapter: with ranges 1–5 and 6–12, level 6 fails the
    // first row and matches the second. A level in a gap between ranges matches no row and gets 0.
    for (int n = 0; n < rowCount(table); ++n) {
        const FIELD* row = table->GetLineByLineNo(n);
        if (row[ChapterColumn::FIRST_LEVEL].iValue <= level &&
            level <= row[ChapterColumn::END_LEVEL].iValue) {
            return row[ChapterColumn::ID].iValue;
        }
    }
    // Below the first chapter.
    return 0;
}

const FIELD* ChapterLogic::getChapterTableLineByEndLevel(int level) const {
    const CDataTable* table = chapterTable();
    if (table == nullptr) {
        return nullptr;
    }
    const FIELD value{level};
    return table->Search_First_Column_Equ(ChapterColumn::END_LEVEL, value);
}

bool ChapterLogic::isChapterEndLevel(int level) const {
    // Also false while the table is missing, because the lookup then returns null.
    return getChapterTableLineByEndLevel(level) != nullptr;
}

int ChapterLogic::calcChapterRewardCashByEndLevel(int endLevel) const {
    // Only a chapter's end level pays.
    const FIELD* row = getChapterTableLineByEndLevel(endLevel);
    if (row == nullptr) {
        QX_FATAL("level should be the end level");
    }
    // The base reward for buyers or non-buyers.
    const int base = user()->isBought() ? row[ChapterColumn::REWARD_BUYER].iValue
                                        : row[ChapterColumn::REWARD_NON_BUYER].iValue;
    // The player-type multiplier.
    const float ratio =
        GameRuntime::GetInstance()->getLogicManager()->getUserTypeLogic()->getChapterBonusRatio();
    // The configured lower bound.
    const int minimum = GameConfig::getInstacne()->getInt("minChapterReward");
    // Base × ratio, at least the minimum (also in place of a ratio that is not a number),
    // truncated.
    float reward = static_cast<float>(base) * ratio;
    // Written as a negated >= because comparisons with NaN are false: a plain "reward < minimum"
    // would let NaN through to the cast. With a minimum of 50, base 100 and ratio 0.3 give 30,
    // raised to 50, while ratio 1.5 gives 150.
    if (!(reward >= static_cast<float>(minimum))) {
        reward = static_cast<float>(minimum);
    }
    return truncateReward(reward);
}

int ChapterLogic::giveChapterRewardByEndLevel(int endLevel) const {
    // Calculated once and kept, so the amount paid, announced and returned is the same even if the
    // ratio changes between calls. No payment is remembered here, so each call pays again.
    const int reward = calcChapterRewardCashByEndLevel(endLevel);
    user()->addCash(reward);
    ParamGameEvent event(GameEvent::GE_CHAPTER_REWARD);
    // Listeners find the values by position: the reward first, then the chapter id.
    event.ints = {reward, getChapterIdByLevel(endLevel)};
    GameEvent::dispatch(event);
    return reward;
}

ChapterLogic::LevelInfo ChapterLogic::getLevelInfo(int level) const {
    const int playerLevel = user()->getLevel();
    LevelInfo info;
    info.level = level;
    // The player's level is the one still to be cleared: at level 7, level 6 is cleared, 7 is
    // current and 8 is locked.
    if (level < playerLevel) {
        info.state = LevelInfo::CLEARED;
    } else if (level == playerLevel) {
        info.state = LevelInfo::CURRENT;
    } else {
        info.state = LevelInfo::LOCKED;
    }
    return info;
}

ChapterLogic::ChapterInfo ChapterLogic::chapterInfoOfRow(const FIELD* row) {
    const int playerLevel = user()->getLevel();
    const int first = row[ChapterColumn::FIRST_LEVEL].iValue;
    const int last = row[ChapterColumn::END_LEVEL].iValue;
    ChapterInfo info;
    info.id = row[ChapterColumn::ID].iValue;
    // The comparison is strict, since a player standing on the chapter's end level has yet to
    // clear it.
    if (last < playerLevel) {
        info.state = ChapterInfo::CLEARED;
    } else if (playerLevel < first) {
        info.state = ChapterInfo::LOCKED;
    } else {
        info.state = ChapterInfo::IN_PROGRESS;
    }
    // For levels 6–10 and a player at 8, passed is 2. A locked chapter would give a negative
    // number, hence the floor of 0. There is no upper cap, so the value is meaningful only while
    // the chapter is in progress.
    info.passed = std::max(0, playerLevel - first);
    // The +1 counts both ends: levels 6–10 make 5.
    info.total = last - first + 1;
    return info;
}

ChapterLogic::ChapterInfo ChapterLogic::getChapterInfo(int chapterId) const {
    const FIELD* row = rowById(chapterId);
    if (row == nullptr) {
        // The other fields keep their defaults, and the requested id is kept so the caller can
        // tell which chapter was asked for.
        ChapterInfo missing;
        missing.id = chapterId;
        return missing;
    }
    return chapterInfoOfRow(row);
}

std::vector<ChapterLogic::ChapterInfo> ChapterLogic::getAllChapterInfos() const {
    std::vector<ChapterInfo> infos;
    const CDataTable* table = chapterTable();
    for (int n = 0; n < rowCount(table); ++n) {
        infos.push_back(chapterInfoOfRow(table->GetLineByLineNo(n)));
    }
    return infos;
}

std::vector<ChapterLogic::LevelInfo> ChapterLogic::getLevelInfosByChapterId(int chapterId) const {
    std::vector<LevelInfo> infos;
    const FIELD* row = rowById(chapterId);
    if (row == nullptr) {
        return infos;
    }
    for (int level = row[ChapterColumn::FIRST_LEVEL].iValue;
         level <= row[ChapterColumn::END_LEVEL].iValue; ++level) {
        infos.push_back(getLevelInfo(level));
    }
    return infos;
}
