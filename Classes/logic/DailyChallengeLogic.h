#pragma once

#include <memory>
#include <string>

#include "libOrvSDK/core/OrvEventListener.h"
#include "table/FIELD.h"

// The rules around the daily challenge: when it opens, how a day's cleared levels turn into
// stars and a month's stars into medals, what a found word scores and a cleared level pays,
// how a missed day is bought back, and when the player is invited to today's challenge.
// Progress per day lives in the player's daily record; the invitation's count is kept only
// for the running process, so a restart may bring it once more the same day.
class DailyChallengeLogic : public OrvEventListener {
public:
    static std::shared_ptr<DailyChallengeLogic> create();

    // Whether the player has reached the level that unlocks the daily challenge
    // ("dailyChallengeUnlockLevel").
    bool isUnlocked() const;
    // Levels of the day cleared: −1 never started, 0–5.
    int getLevel(int year, int month, int day) const;
    // Stars for `cleared` levels of a day: 0 for none, 1 from one, 2 from three, 3 for five.
    static int getStarNumByLevel(int cleared);
    int getStarNum(int year, int month, int day) const;
    // The stars of every day of the month.
    int getStarNum(int year, int month) const;
    // Clearing day level `level` earns a star.
    static bool isStarLevel(int level);
    // Levels of today (local date of the game clock) cleared, as getLevel.
    int getTodayLevel() const;
    // All five levels of today are cleared.
    bool isTodayFinished() const;
    bool isTodayNotStarted() const;
    // The missed day was bought and may be played.
    bool isBuyExpire(int year, int month, int day) const;
    // Buys a missed day for "dailyChallengeExpireCash" unless it was bought before; false,
    // with nothing charged, when the player's cash is short.
    bool playExpire(int year, int month, int day);

    // The points of a found word of `length` letters (at least 2): element length − 2 of the
    // configured "dailyChallengeScores". A word longer than the list covers scores like its
    // last element (reported once).
    int getScoreByWordLength(int length) const;
    // Pays the reward of the day level being played and reports it; the reward.
    int giveCurLevelReward();
    // Counts a move to the next regular level and, on the second of the day while today's
    // challenge is not started, invites the player to it (once a day).
    void popDCStartIfNeeded();

    // The rule row of day level `dayLevel` (minimum length, points, reward), or null when the
    // daily table lacks it or its columns.
    static const FIELD* getRuleRow(int dayLevel);
    // The day key "%4d%02d%02d".
    static std::string dayKey(int year, int month, int day);

    void registerEvents();
    void unRegisterEvents();

private:
    mutable bool m_bReportedShortScores = false;
    std::string m_strInviteDay;
    int m_nInviteCount = 0;
    bool m_bInviteShown = false;
};
