#pragma once

#include <memory>
#include <string>

#include "game/RunningPuzzle.h"

// One level of one day of the daily challenge. Played like a regular level, but its words
// score points by their length and the level is cleared once the points reach the day level's
// requirement, whatever words remain. The five levels of a day are five consecutive rows of
// the daily puzzle table, chosen by the day's distance from the rotation's first day; each
// day keeps its own progress, so several unfinished days can be resumed independently.
class DCRunningPuzzle final : public RunningPuzzle {
public:
    static constexpr int LEVELS_PER_DAY = 5;

    // A puzzle for the day "%4d%02d%02d".
    static std::shared_ptr<DCRunningPuzzle> create(const std::string& date);

    // The day at the current local time of day, in seconds since the epoch (on that day's
    // side of any daylight-saving change).
    static int getTime(const std::string& date);

    int getType() const override { return 1; }
    CheckWordResult checkWord(const std::string& word) override;
    // The day level's points are reached.
    bool isClear() const override;
    bool initFromTable() override;
    void loadLastPuzzle() override;
    void saveLastPuzzle() override;
    void findWord(const std::string& word) override;
    void finish() override;

    // The unreduced index of the day level's row: day level + 5 × days since the first day − 1.
    int getDCLevelTableLineIdx(int dayLevel) const;
    void recalcScore();
    // The day's place in the rotation, from 1.
    int getDay() const { return m_row / LEVELS_PER_DAY + 1; }
    int getDayLevel() const { return m_level; }
    // The puzzle id of the row played.
    int getLevelId() const;
    int getScore() const { return m_score; }
    int getRow() const { return m_row; }
    const std::string& getDate() const { return m_date; }

private:
    explicit DCRunningPuzzle(std::string date) : m_date(std::move(date)) {}

    std::string m_date;
    int m_score = 0;
    int m_row = 0;
};
