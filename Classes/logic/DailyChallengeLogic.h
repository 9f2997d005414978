#pragma once

#include <memory>

#include "libOrvSDK/core/OrvEventListener.h"

// The daily challenge: when it unlocks, which puzzle each day brings and its rewards. So far
// it answers when the challenge opens and how far today's challenge is; it listens to nothing
// yet.
class DailyChallengeLogic : public OrvEventListener {
public:
    static std::shared_ptr<DailyChallengeLogic> create();

    // Whether the player has reached the level that unlocks the daily challenge
    // ("dailyChallengeUnlockLevel").
    bool isUnlocked() const;
    // Sub-levels of today's challenge cleared (local date of the game clock): −1 never
    // started, 0–5.
    int getTodayLevel() const;
    // All five sub-levels of today are cleared.
    bool isTodayFinished() const;
    bool isTodayNotStarted() const;

    // The points of a found word of `length` letters: element length − 2 of the configured
    // "dailyChallengeScores"; a longer word than the list covers scores like its last
    // element (logged once), a shorter one nothing.
    int getScoreByWordLength(int length) const;

    void registerEvents();
    void unRegisterEvents();
};
