/*
 * Applies the daily challenge rules to a per-day record found by a date key. The record stores one
 * more than the number of cleared levels, so getLevel() and getTodayLevel() subtract 1, and stars
 * and the finished and not-started tests build on the result. playExpire() trades cash for a day's
 * bought mark, and giveCurLevelReward() pays by the rule row of the level in play. Each next-level
 * event runs popDCStartIfNeeded(), whose day, count and shown flag live only in this object.
 */
#include "logic/DailyChallengeLogic.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "base/FatalAssert.h"
#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "base/ParamGameEvent.h"
#include "base/QXClock.h"
#include "base/StringHelper.h"
#include "game/GameCtrl.h"
#include "game/RunningPuzzle.h"
#include "help/DateHelp.h"
#include "logic/MissingRowLog.h"
#include "store/ClientStoreData.h"
#include "store/DailyChallengeData.h"
#include "store/UserData.h"
#include "table/CDataTable.h"
#include "table/CTableSystem.h"
#include "table/GameConfig.h"
#include "table/TableColumns.h"
#include "table/TableManager.h"
#include "view/common/ViewManager.h"

namespace {

// The last level of a day, counted from 0.
constexpr int kLastDayLevel = 4;
// Scores are listed from words of this length on.
constexpr int kShortestScoredLength = 2;

std::shared_ptr<ClientStoreData> store() {
    return GameRuntime::GetInstance()->getClientStoreData();
}

std::shared_ptr<DailyChallengeData> days() {
    return store()->getDailyChallengeData();
}

std::shared_ptr<UserData> user() {
    return store()->getUserData();
}

// Today's key in the daily record (local date of the game clock).
std::string todayKey() {
    const std::time_t now = QXClock::now();
    std::tm today{};
    localtime_r(&now, &today);
    // This key must have the same format as dayKey() in this class, because both look up the same
    // record.
    return GameCtrl::dayKey(today);
}

bool contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The puzzle in play is a regular level (not a daily challenge).
bool isPlayingRegularLevel() {
    const std::shared_ptr<RunningPuzzle>& puzzle =
        GameRuntime::GetInstance()->getGameCtrl()->getRunningPuzzle();
    // No puzzle may be running, so the pointer is tested before its type.
    return puzzle != nullptr && puzzle->getType() == 0;
}

}  // namespace

std::shared_ptr<DailyChallengeLogic> DailyChallengeLogic::create() {
    return std::make_shared<DailyChallengeLogic>();
}

bool DailyChallengeLogic::isUnlocked() const {
    return user()->getLevel() >= GameConfig::getInstacne()->getInt("dailyChallengeUnlockLevel");
}

std::string DailyChallengeLogic::dayKey(int year, int month, int day) {
    // Zero padding keeps dates apart: without it, month 1 day 11 and month 11 day 1 would both end
    // in "111".
    return FormatStr("%4d%02d%02d", year, month, day);
}

int DailyChallengeLogic::getLevel(int year, int month, int day) const {
    // A stored 0 becomes −1 for a day never started, 1 means started with nothing cleared, and 6
    // means all five cleared.
    return days()->getLevel(dayKey(year, month, day)) - 1;
}

int DailyChallengeLogic::getStarNumByLevel(int cleared) {
    // Tested from the highest threshold down, so 4 cleared levels give 2 stars and −1 falls
    // through to 0. The thresholds 1, 3 and 5 must stay in step with isStarLevel().
    if (cleared >= 5) {
        return 3;
    }
    if (cleared >= 3) {
        return 2;
    }
    return cleared >= 1 ? 1 : 0;
}

int DailyChallengeLogic::getStarNum(int year, int month, int day) const {
    return getStarNumByLevel(getLevel(year, month, day));
}

int DailyChallengeLogic::getStarNum(int year, int month) const {
    int stars = 0;
    // Days never started have level −1 and add no stars, so the whole month can be summed without
    // checking which days were played.
    for (int day = 1, last = DateHelp::getDaysInMonth(year, month); day <= last; ++day) {
        stars += getStarNum(year, month, day);
    }
    return stars;
}

bool DailyChallengeLogic::isStarLevel(int level) {
    return level == 1 || level == 3 || level == 5;
}

int DailyChallengeLogic::getTodayLevel() const {
    return days()->getLevel(todayKey()) - 1;
}

bool DailyChallengeLogic::isTodayFinished() const {
    // The constant counts from 0 while the cleared levels count from 1, so 5 cleared is above 4
    // and finishes the day, but 4 cleared does not.
    return getTodayLevel() > kLastDayLevel;
}

bool DailyChallengeLogic::isTodayNotStarted() const {
    return getTodayLevel() < 0;
}

bool DailyChallengeLogic::isBuyExpire(int year, int month, int day) const {
    return days()->isBuy(dayKey(year, month, day));
}

bool DailyChallengeLogic::playExpire(int year, int month, int day) {
    // 1–2. A day bought before is played without paying again.
    const std::string key = dayKey(year, month, day);
    if (days()->isBuy(key)) {
        return true;
    }
    // 3.
    const int price = GameConfig::getInstacne()->getInt("dailyChallengeExpireCash");
    // Cash equal to the price is enough and leaves the player with 0.
    if (user()->getCash() < price) {
        return false;
    }
    // 4–6.
    user()->addCash(-price);
    // This mark is what lets later calls return true at the first check without charging again.
    days()->setBuy(key);
    ParamGameEvent event(GameEvent::GE_DC_PLAY_EXPIRE);
    event.strs = {key};
    GameEvent::dispatch(event);
    return true;
}

int DailyChallengeLogic::getScoreByWordLength(int length) const {
    // Must come before the index is worked out: a shorter length would give a negative number,
    // which turns into a huge value as std::size_t.
    if (length < kShortestScoredLength) {
        QX_FATAL("word length should >= 2");
    }
    const std::vector<int> scores = GameConfig::getInstacne()->getIntVec("dailyChallengeScores");
    // Two letters read element 0 and five letters read element 3.
    const std::size_t index = static_cast<std::size_t>(length - kShortestScoredLength);
    if (index < scores.size()) {
        return scores[index];
    }
    // A list too short for the puzzles (a damaged download): the longest listed length's
    // score stands for every longer word, so long words never score less than short ones.
    if (!m_bReportedShortScores) {
        // The flag is mutable because this method is const; it limits the message to one per
        // object, however many long words follow.
        m_bReportedShortScores = true;
        Logger("DailyChallengeLogic")
            .error(
                "dailyChallengeScores has no score for words of %d letters; the last listed "
                "one counts",
                length);
    }
    // The empty list is tested first because back() on an empty vector is undefined.
    return scores.empty() ? 0 : scores.back();
}

const FIELD* DailyChallengeLogic::getRuleRow(int dayLevel) {
    const CDataTable* rules =
        Singleton<CTableSystem>::GetInstancePtr()->GetTableById(TableManager::DAILY_CHALLENGE);
    // CASH is read from the row without a further check, so a table too narrow for it counts as
    // having no row.
    return rules != nullptr && rules->GetColCount() > DailyChallengeColumn::CASH
               ? rules->GetlineById(dayLevel)
               : nullptr;
}

int DailyChallengeLogic::giveCurLevelReward() {
    // 1–2. Without its row the level pays nothing.
    const int level = user()->getPlayingLevel();
    const FIELD* row = getRuleRow(level);
    if (row == nullptr) {
        QX_LOG_MISSING_ROW();
        return 0;
    }
    const int reward = row[DailyChallengeColumn::CASH].iValue;
    // 3–5.
    user()->addCash(reward);
    ParamGameEvent event(GameEvent::GE_DC_REWARD);
    // The reward comes first and the day level second; listeners read them by position.
    event.ints = {reward, level};
    GameEvent::dispatch(event);
    return reward;
}

void DailyChallengeLogic::popDCStartIfNeeded() {
    // 1–4.
    if (!isUnlocked()) {
        return;
    }
    const int playing = user()->getPlayingLevel();
    // Levels listed for the rating or donation prompt return before the counter, so they neither
    // invite nor count as a move.
    if (contains(GameConfig::getInstacne()->getIntVec("rateLevel"), playing) ||
        contains(GameConfig::getInstacne()->getIntVec("donateLevel"), playing)) {
        return;
    }
    if (!isTodayNotStarted() || !isPlayingRegularLevel()) {
        return;
    }
    // 5. A new day starts the count again.
    const std::string today = todayKey();
    // The reset must come before the increment, so that the first move of a new day counts as 1.
    if (today != m_strInviteDay) {
        m_strInviteDay = today;
        m_nInviteCount = 0;
        m_bInviteShown = false;
    }
    // 6.
    ++m_nInviteCount;
    // The first counted move of a day makes the count 1 and shows nothing, the second makes it 2
    // and invites, and from the third on the flag blocks it.
    if (!m_bInviteShown && m_nInviteCount > 1) {
        m_bInviteShown = true;
        ViewManager::GetInstance()->showDCStart();
    }
}

void DailyChallengeLogic::registerEvents() {
    ListenOnEvent(GameEvent::GE_NEXT_LEVEL, [this](const OrvEvent&) { popDCStartIfNeeded(); });
}

void DailyChallengeLogic::unRegisterEvents() {
    StopListen(GameEvent::GE_NEXT_LEVEL);
}
