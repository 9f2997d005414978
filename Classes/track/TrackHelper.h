#pragma once

#include <cstddef>
#include <ctime>
#include <string>

#include "table/FIELD.h"

class ParamGameEvent;

// What the trackers attach to their reports, read from the player's records and the puzzle in
// play at the moment of the call. Stateless; main thread.
class TrackHelper {
public:
    // The local time of `time` (seconds since the epoch) as "%Y-%m-%d %H:%M:%S".
    static std::string getMysqlTime(std::time_t time);
    static int getPlayingLevel();
    static int getCash();
    // The highest regular level unlocked.
    static int getLevel();
    // The current puzzle's type: 0 regular, 1 daily challenge, -1 when no puzzle was started.
    static int getRunningPuzzleType();
    // The current regular puzzle's level number; 0 when the puzzle in play is not regular.
    static int getRegularRunningPuzzleLevel();
    // MD5 (lowercase hexadecimal) of the current puzzle's target words joined with ",".
    static std::string getRunningPuzzleMd5();
    // The current daily-challenge puzzle's id, day and level of the day; 0 when the puzzle in
    // play is not a daily challenge.
    static int getDCRunningPuzzleLevel();
    static int getDCRunningPuzzleDay();
    static int getDCRunningPuzzleDayLevel();
    // Whether the player lets the game report to the outside analytics services.
    static bool isAnalyticsOn();

    // The event's `index`th integer or text; 0 or empty when the sender gave fewer.
    static int intParam(const ParamGameEvent& event, std::size_t index);
    static std::string strParam(const ParamGameEvent& event, std::size_t index);
    // Row `row` of the shop table; null, with the source position logged, when there is none.
    static const FIELD* getShopRow(int row);
};
