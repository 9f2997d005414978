#pragma once

#include <memory>
#include <vector>

#include "table/FIELD.h"

// Levels are grouped into chapters by the chapter table; this logic answers every question
// about that grouping (which chapter a level is in, whether it closes its chapter, what the
// level list shows) and pays the reward for clearing a chapter. It keeps no state: progress
// is the player's level, the layout is the table, so a downloaded table takes effect at once.
class ChapterLogic {
public:
    // One level as the level list shows it.
    struct LevelInfo {
        enum State { CLEARED = 0, CURRENT = 1, LOCKED = 2 };

        int level = 0;
        int state = LOCKED;
    };

    // One chapter as the level list shows it.
    struct ChapterInfo {
        enum State { CLEARED = 0, IN_PROGRESS = 1, LOCKED = 2 };

        int id = 0;
        int state = LOCKED;
        // Levels of the chapter already cleared while it is in progress.
        int passed = 0;
        int total = 0;
    };

    static std::shared_ptr<ChapterLogic> create();

    int getChapterNum() const;
    int getLastChapter() const;
    // The last level of the game: the end level of the last chapter (0 without chapters).
    int getLastLevel() const;
    // The chapter holding `level`; the last chapter beyond the last level, 0 below the first.
    int getChapterIdByLevel(int level) const;
    // The chapter row that ends at `level`, or null.
    const FIELD* getChapterTableLineByEndLevel(int level) const;
    bool isChapterEndLevel(int level) const;
    // The reward for clearing the chapter that ends at `endLevel`, drawn afresh at each call;
    // a level that ends no chapter stops the process.
    int calcChapterRewardCashByEndLevel(int endLevel) const;
    // Pays that reward to the player, announces it and returns it.
    int giveChapterRewardByEndLevel(int endLevel) const;
    LevelInfo getLevelInfo(int level) const;
    // A chapter the table lacks is logged and reads as locked with no levels.
    ChapterInfo getChapterInfo(int chapterId) const;
    // One per chapter, in table order.
    std::vector<ChapterInfo> getAllChapterInfos() const;
    // Every level of the chapter, first to last; none for a chapter the table lacks.
    std::vector<LevelInfo> getLevelInfosByChapterId(int chapterId) const;

private:
    ChapterLogic() = default;

    static ChapterInfo chapterInfoOfRow(const FIELD* row);
};
