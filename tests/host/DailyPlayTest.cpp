// The daily challenge played end to end with the real binary and a fixed game clock: a player
// past the unlocking level opens today's challenge from the main screen, types words until the
// score clears day level 1, sees the day-clear screen and goes on to level 2; the calendar
// marks the day's star; a missed day costs its coins and opens only while the player has them.
// The next calendar day brings the next puzzle of the rotation, and paging a month on from the
// 31st lands in the next month. Screenshots are checked at known pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/HubSession.h"

namespace {

using playtest::Rgb;

constexpr Rgb kGold{255, 212, 92};
constexpr Rgb kGreen{76, 179, 90};
constexpr Rgb kOrange{255, 159, 67};
constexpr int kExpireCash = 100;
constexpr int kDayLevelOneReward = 10;

// Design points of the calendar at 540 x 960, y from the top: the grid's columns are 480 / 7
// points wide from x 30, its rows 53 points high from y 360.
int cellX(int column) {
    return 30 + (2 * column + 1) * 480 / 14;
}
int cellY(int row) {
    return 360 + (2 * row + 1) * 53 / 2;
}

// Today's words on 2026-01-20 (its first level takes row 1920 of the shipped puzzle table:
// "tiger" scores 5, "grit" 3, and 8 points clear the level) and the next day's ("suite").
class DailyPlayTest : public playtest::HubSession {
protected:
    void SetUp() override { now = "2026-01-20T21:00"; }

    std::vector<std::string> foundWords(const std::string& day) {
        const Json::Value records = savedRecords();
        std::vector<std::string> words;
        for (const Json::Value& word :
             records["DCLastPuzzleDatas"]["date2PuzzleData"][day]["foundWords"]) {
            words.push_back(word.asString());
        }
        return words;
    }
    Json::Value days() { return savedRecords()["DailyChallengeData"]; }
};

// From the pause menu of a daily puzzle, its Calendar button.
constexpr const char* kToCalendar = R"(key ESCAPE
wait 0.8
tap 270 389
wait 1.2
)";

// The main screen's daily button; the challenge's guide opens by itself the first time.
constexpr const char* kFirstDaily = R"(wait 1
key D
wait 1.5
key ESCAPE
wait 0.8
)";

TEST_F(DailyPlayTest, TodaysChallengeFromTheMainScreenToItsSecondLevelAndMissedDaysBought) {
    ASSERT_NO_FATAL_FAILURE(reachLevelTen());
    const int cash = savedUser()["cash"].asInt();
    // Missed days bought one after another, back from yesterday, while the cash lasts; the
    // next one is asked for once more.
    const int affordable = (cash + kDayLevelOneReward) / kExpireCash;
    ASSERT_GE(affordable, 1) << cash;
    ASSERT_LE(affordable, 9) << cash;
    std::string script = std::string(kFirstDaily) + R"(text tiger
key ENTER
wait 0.5
text grit
key ENTER
wait 2.5
screenshot )" + shot("clear") +
                         R"(
key ENTER
wait 1.5
# the session's first interstitial
key ESCAPE
wait 0.5
)" + kToCalendar + "screenshot " +
                         shot("calendar") + "\nkey LEFT\nwait 0.3\nscreenshot " + shot("missed") +
                         "\nkey ENTER\nwait 1.5\n";
    for (int day = 1; day <= affordable; ++day) {
        script += std::string(kToCalendar) + "key LEFT\nwait 0.3\nkey ENTER\nwait 1\n";
    }
    script += "quit\n";
    ASSERT_TRUE(play(540, writeScript("daily.txt", script))) << output;

    std::vector<std::string> expected = {"Stack push:ccbs/main_layer.ccbi",
                                         "Stack pop:ccbs/main_layer.ccbi",
                                         "Stack push:ccbs/guide_layer.ccbi",
                                         "Stack pop:ccbs/guide_layer.ccbi",
                                         "Stack push:ccbs/challenge_level_clear_layer.ccbi",
                                         "Stack pop:ccbs/challenge_level_clear_layer.ccbi"};
    for (int day = 0; day <= affordable; ++day) {
        expected.insert(expected.end(), {"Stack push:ccbs/dc_pause_layer.ccbi",
                                         "Stack pop:ccbs/dc_pause_layer.ccbi",
                                         "Stack push:ccbs/challenge_calendar_layer.ccbi"});
        if (day < affordable) {  // the day bought and started
            expected.push_back("Stack pop:ccbs/challenge_calendar_layer.ccbi");
        }
    }
    const std::vector<std::string> stack = stackLines();
    EXPECT_EQ(std::vector<std::string>(stack.begin(),
                                       stack.begin() + std::min(stack.size(), expected.size())),
              expected)
        << output;
    EXPECT_NE(output.find("iap_shop_layer"), std::string::npos)
        << "the shop (or, while it is not part of the game, its tip) answers the short cash";

    // Today's first level cleared by score (the day goes on at level 2) and paid; the missed
    // days bought and started; the last one asked for neither bought nor charged.
    const Json::Value saved = days();
    EXPECT_EQ(saved["date2Level"]["20260120"].asInt(), 2);
    for (int day = 1; day <= affordable; ++day) {
        const std::string key = "202601" + std::to_string(20 - day);
        EXPECT_TRUE(saved["date2Buy"][key].asBool()) << key;
        EXPECT_EQ(saved["date2Level"][key].asInt(), 1) << key;
    }
    const std::string refused = "202601" + std::to_string(19 - affordable);
    EXPECT_FALSE(saved["date2Buy"].isMember(refused));
    EXPECT_FALSE(saved["date2Level"].isMember(refused));
    EXPECT_EQ(savedUser()["cash"].asInt(), cash + kDayLevelOneReward - affordable * kExpireCash);

    // The day-clear screen's green Next button; the calendar: today (Tuesday the 20th, row 3)
    // shows its gold star, the selected missed day (Monday) its gold tile and the orange
    // button that buys it.
    expectColour(shot("clear"), 300, 775, kGreen, "Next button");
    expectColour(shot("calendar"), cellX(2), cellY(3), kGold, "today's star");
    expectColour(shot("missed"), cellX(1) + 8, cellY(3) + 18, kGold, "the selected missed day");
    expectColour(shot("missed"), 135, 870, kOrange, "the button that buys the day");
}

TEST_F(DailyPlayTest, TheNextCalendarDayBringsTheNextPuzzleOfTheRotation) {
    ASSERT_NO_FATAL_FAILURE(reachLevelTen());
    const std::string words = R"(text suite
key ENTER
wait 1
text tiger
key ENTER
wait 1
quit
)";
    ASSERT_TRUE(play(540, writeScript("today.txt", kFirstDaily + words))) << output;
    EXPECT_EQ(foundWords("20260120"), std::vector<std::string>{"tiger"}) << output;
    // Past midnight; the new day's bonus comes first.
    now = "2026-01-21T00:30";
    ASSERT_TRUE(play(540, writeScript("tomorrow.txt",
                                      "wait 1\nkey ENTER\nwait 1.5\nkey D\nwait "
                                      "1.5\n" +
                                          words)))
        << output;
    // On the next day "suite" is a word of the puzzle and "tiger" is not (its letters t, i and
    // e on the tray make "tie").
    const std::vector<std::string> next = foundWords("20260121");
    EXPECT_NE(std::find(next.begin(), next.end(), "suite"), next.end()) << output;
    EXPECT_EQ(std::find(next.begin(), next.end(), "tiger"), next.end()) << output;
    EXPECT_EQ(foundWords("20260120"), std::vector<std::string>{"tiger"});
}

TEST_F(DailyPlayTest, AMonthOnFromTheThirtyFirstIsTheLastDayOfTheNextMonth) {
    now = "2026-03-05T12:00";
    ASSERT_NO_FATAL_FAILURE(reachLevelTen());
    // Today's puzzle, its calendar, back to January 5th, on to the 31st, a month on, play.
    std::string script =
        std::string(kFirstDaily) + kToCalendar + "key PAGEUP\nwait 0.2\nkey PAGEUP\nwait 0.2\n";
    for (int day = 5; day < 31; ++day) {
        script += "key RIGHT\n";
    }
    script += "wait 0.2\nkey PAGEDOWN\nwait 0.3\nkey ENTER\nwait 1.5\nquit\n";
    ASSERT_TRUE(play(540, writeScript("paging.txt", script))) << output;
    const Json::Value saved = days();
    EXPECT_TRUE(saved["date2Buy"]["20260228"].asBool()) << saved.toStyledString();
    EXPECT_EQ(saved["date2Level"]["20260228"].asInt(), 1);
    EXPECT_FALSE(saved["date2Level"].isMember("20260303"));
}

}  // namespace
