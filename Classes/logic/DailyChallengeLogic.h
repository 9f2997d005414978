#pragma once

#include <memory>

#include "libOrvSDK/core/OrvEventListener.h"

// The daily challenge: when it unlocks, which puzzle each day brings and its rewards. Not
// written yet: it listens to nothing and stays locked, so every player starts on the current
// level.
class DailyChallengeLogic : public OrvEventListener {
public:
    static std::shared_ptr<DailyChallengeLogic> create();

    // Whether the player has reached the level that unlocks the daily challenge.
    bool isUnlocked() const;

    // The points of a found word of `length` letters: element length − 2 of the configured
    // "dailyChallengeScores"; a longer word than the list covers scores like its last
    // element (logged once), a shorter one nothing.
    int getScoreByWordLength(int length) const;

    void registerEvents();
    void unRegisterEvents();
};
