// The daily bonus played end to end with the real binary and a fixed clock: a new player's
// first launch gives nothing; the first launch of the next day queues the bonus once, Enter
// claims it and the table's amount is paid; a second launch the same day shows nothing; the
// day after, the bonus comes again. The bonus card is checked at known pixels.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/HeadlessPlayFixture.h"

namespace {

using playtest::readAll;

// The value of `key` in a shipped table's source (tab-separated, key in the second column).
std::string tableValue(const std::string& table, const std::string& key, int column) {
    std::istringstream lines(
        readAll(std::string(WORDLOOM_TEST_DATA_DIR) + "/../../Resources/tables/" + table + ".tsv"));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) {
            cells.push_back(cell);
        }
        if (cells.size() > static_cast<std::size_t>(column) && cells[1] == key) {
            return cells[column];
        }
    }
    return "";
}

class PromptsPlayTest : public playtest::HeadlessPlay {
protected:
    // Runs the game headless at `now` on the test's data directory with `script`.
    bool play(const std::string& now, const std::string& script) {
        return run("--now " + now + " --script " + writeScript("script.txt", script));
    }

    int bonusPushes() const { return countInOutput("Stack push:ccbs/daily_bonus_layer.ccbi"); }
};

TEST_F(PromptsPlayTest, TheFirstLaunchOfEachDayQueuesTheDailyBonusOnceAndClaimingPaysIt) {
    ASSERT_TRUE(play("2026-01-02T10:00", "wait 0.5\nquit\n")) << output;
    EXPECT_EQ(bonusPushes(), 0) << "a new player's first day";
    const int start = savedUser()["cash"].asInt();

    // The bonus's range: the base times the ratio of a player who never bought and can pay a
    // hint (the starting cash covers one).
    const int base = std::stoi(tableValue("game_config", "dailyBonus", 2));
    const std::string range = tableValue("user_type", "not bought, cash-rich", 2);
    ASSERT_NE(range.find(','), std::string::npos) << range;
    const double low = std::stod(range.substr(0, range.find(',')));
    const double high = std::stod(range.substr(range.find(',') + 1));

    const std::string shot = dir.file("bonus.png");
    const std::string claim =
        "wait 1\nscreenshot " + shot + "\nkey ENTER\nwait 1\nkey ENTER\nwait 0.5\nquit\n";
    int cash = start;
    const struct {
        const char* now;
        bool bonus;
    } launches[] = {
        {"2026-01-03T10:00", true},   // the next day
        {"2026-01-03T21:30", false},  // the same day again
        {"2026-01-04T08:15", true},   // the day after
    };
    for (const auto& launch : launches) {
        ASSERT_TRUE(play(launch.now, claim)) << output;
        EXPECT_EQ(bonusPushes(), launch.bonus ? 1 : 0) << launch.now << "\n" << output;
        const int paid = savedUser()["cash"].asInt() - cash;
        if (launch.bonus) {
            EXPECT_GE(paid, static_cast<int>(base * low)) << launch.now;
            EXPECT_LE(paid, static_cast<int>(base * high)) << launch.now;
        } else {
            EXPECT_EQ(paid, 0) << launch.now;
        }
        cash += paid;
    }

    // The last bonus card: cream card, the gift's red, the green claim button.
    expectColour(shot, 70, 480, playtest::kCream, "the card's cream");
    expectColour(shot, 240, 400, {224, 83, 61}, "the gift's red");
    expectColour(shot, 180, 690, playtest::kGreen, "the claim button's green");
}

TEST_F(PromptsPlayTest, APlayerOfTheFirstLevelsMeetsEachPromptOnceAtItsLevel) {
    // Levels 1 to 9 typed on one day: the first-day bonus at its level, the extra-word guide at
    // the jar's level and the rating invitation at the first rate level, each once.
    const std::string script = readAll(WORDLOOM_TEST_DATA_DIR "/host/reach_level_10.txt");
    ASSERT_TRUE(play("2026-01-02T10:00", script)) << output;
    const struct {
        const char* file;
        int pushes;
    } prompts[] = {{"ccbs/daily_bonus_layer.ccbi", 1},
                   {"ccbs/guide_layer.ccbi", 1},
                   {"ccbs/rate_nocash_layer.ccbi", 1},
                   {"ccbs/rate_reward_layer.ccbi", 0}};
    for (const auto& prompt : prompts) {
        EXPECT_EQ(countInOutput(std::string("Stack push:") + prompt.file), prompt.pushes)
            << prompt.file << "\n"
            << output;
    }
    const Json::Value records = savedRecords();
    EXPECT_EQ(records["UserData"]["level"].asInt(), 10);
    EXPECT_FALSE(records["UserData"]["isRated"].asBool()) << "the invitation was declined";
    ASSERT_TRUE(records["GuideData"].isArray()) << records;
    EXPECT_EQ(records["GuideData"].size(), 1u);

    // The same day again: nothing more.
    ASSERT_TRUE(play("2026-01-02T19:00", "wait 1\nquit\n")) << output;
    EXPECT_EQ(output.find("Stack push:ccbs/daily_bonus_layer.ccbi"), std::string::npos);
    EXPECT_EQ(output.find("Stack push:ccbs/guide_layer.ccbi"), std::string::npos);
}

}  // namespace
