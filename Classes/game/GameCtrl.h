#pragma once

#include <ctime>
#include <memory>
#include <string>

class RunningPuzzle;

// Moves the player in and out of puzzles: it makes the puzzle of a regular level or of a
// daily-challenge day, brings up the puzzle screen for it, picks the end screen that follows a
// solved puzzle and goes on to the next one. A level whose table row is missing or unusable
// never reaches the screen: the player gets a tip and stays where they were.
class GameCtrl {
public:
    static std::shared_ptr<GameCtrl> create();

    void init();

    // Starts regular level `level`; past the last level the level list opens instead.
    void startPuzzle(int level);
    // Starts the player's current level.
    void startPuzzle();
    // Starts the daily challenge of the day of `date` (a local date) at that day's stored
    // level; a day whose five levels are all cleared opens the calendar on it instead.
    void startDCPuzzle(const std::tm& date);
    // Starts today's daily challenge.
    void startDCPuzzle();
    // Leaves the solved puzzle and opens the end screen that fits it.
    void finish();
    // Starts the puzzle that follows the one just solved.
    void nextLevel();
    // Hides the puzzle screen; the puzzle stays current, its progress already saved.
    void quit();
    // `level` lies beyond the last level there is.
    bool processExceedLastLevel(int level) const;

    const std::shared_ptr<RunningPuzzle>& getRunningPuzzle() const { return m_runningPuzzle; }
    const std::tm& getDCDate() const { return m_dcDate; }

    // The day key "%4d%02d%02d" of a local date.
    static std::string dayKey(const std::tm& date);

private:
    // Makes `puzzle` current at `level` and shows the screen for it; false, with
    // `failureTip` shown and nothing changed, when the level cannot be played.
    bool play(const std::shared_ptr<RunningPuzzle>& puzzle, int level,
              const std::string& failureTip);
    void showPuzzle();
    bool isDailyChallenge() const;

    std::shared_ptr<RunningPuzzle> m_runningPuzzle;
    std::tm m_dcDate{};
};
