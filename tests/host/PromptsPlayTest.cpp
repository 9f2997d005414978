// The daily bonus played end to end with the real binary and a fixed clock: a new player's
// first launch gives nothing; the first launch of the next day queues the bonus once, Enter
// claims it and the table's amount is paid; a second launch the same day shows nothing; the
// day after, the bonus comes again. The bonus card is checked at known pixels.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "support/TempDir.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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

class PromptsPlayTest : public ::testing::Test {
protected:
    // Runs the game headless at `now` on the test's data directory with `script`.
    bool play(const std::string& now, const std::string& script) {
        const std::string path = dir.file("script.txt");
        std::ofstream(path) << script;
        const std::string command = std::string(WORDLOOM_BIN_DIR) +
                                    "/wordloom --headless --mute --log-level info --now " + now +
                                    " --data-dir " + dir.file("data") + " --script " + path +
                                    " > " + dir.file("out.txt") + " 2>&1";
        const int status = std::system(command.c_str());
        output = readAll(dir.file("out.txt"));
        return status == 0;
    }

    int bonusPushes() const {
        int count = 0;
        for (std::size_t at = 0;
             (at = output.find("Stack push:ccbs/daily_bonus_layer.ccbi", at)) != std::string::npos;
             ++at) {
            ++count;
        }
        return count;
    }

    Json::Value savedUser() {
        const std::string command = std::string(WORDLOOM_BIN_DIR) + "/wordloom --dump-store " +
                                    "--data-dir " + dir.file("data") + " > " +
                                    dir.file("dump.json") + " 2>/dev/null";
        Json::Value records;
        Json::Reader reader;
        if (std::system(command.c_str()) != 0 ||
            !reader.parse(readAll(dir.file("dump.json")), records)) {
            return {};
        }
        return records["UserData"];
    }

    testsupport::TempDir dir{"prompts-play"};
    std::string output;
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
    const std::string bytes = readAll(shot);
    eg::Image image;
    ASSERT_TRUE(image.decodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    auto expectNear = [&](int x, int y, int r, int g, int b, const char* what) {
        const std::uint8_t* p = image.pixel(x, y);
        EXPECT_NEAR(p[0], r, 14) << what;
        EXPECT_NEAR(p[1], g, 14) << what;
        EXPECT_NEAR(p[2], b, 14) << what;
    };
    expectNear(70, 480, 251, 246, 234, "the card's cream");
    expectNear(240, 400, 224, 83, 61, "the gift's red");
    expectNear(180, 690, 76, 179, 90, "the claim button's green");
}

}  // namespace
