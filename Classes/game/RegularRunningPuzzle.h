#pragma once

#include <memory>
#include <string>

#include "game/RunningPuzzle.h"
#include "table/FIELD.h"

// A numbered level of the chapter progression. Only the player's current level counts for
// anything beyond the words themselves: it alone pays its bonus word, fills the extra-word
// jar, keeps its progress across restarts and unlocks the next level when solved. Replaying
// an earlier level is practice and leaves the player's records as they were.
class RegularRunningPuzzle final : public RunningPuzzle {
public:
    // The bonus kinds of the level table; any other kind pays nothing.
    enum BonusKind {
        BONUS_NONE = 0,
        BONUS_ONE_WORD = 1,  // pays "bonusOneCash"
        BONUS_LINE = 2,      // pays "bonusLineCash"
    };

    static std::shared_ptr<RegularRunningPuzzle> create();
    // The level's row of the level table, or null when the table lacks it or has not the
    // columns a puzzle reads.
    static const FIELD* levelRow(int level);

    int getType() const override { return 0; }
    // Every target word is found.
    bool isClear() const override;
    void initData() override;
    bool initFromTable() override;
    void loadLastPuzzle() override;
    void saveLastPuzzle() override;
    void findWord(const std::string& word) override;
    void finish() override;

    // The level number.
    int getLevelId() const { return m_level; }
    // The level played is the player's current (highest unlocked) level.
    bool isLastLevel() const { return m_isLastLevel; }

private:
    RegularRunningPuzzle() = default;

    // The level's last target word, on a level whose bonus pays.
    bool isBonusWord(const std::string& word) const;
    void giveBonusReward();

    bool m_isLastLevel = false;
};
