// The local notifications of a real headless session: going to the background writes the
// schedule to notifications.log in the data directory and coming back cancels it; a player
// who switched notifications off in the settings screen gets no notification at all.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/DumpedStore.h"
#include "support/TempDir.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One schedule of the log: its header and its "time<TAB>text" lines.
struct Schedule {
    std::string header;
    std::vector<std::pair<std::string, std::string>> lines;
};

std::vector<Schedule> schedules(const std::string& log) {
    std::vector<Schedule> found;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# ", 0) == 0) {
            found.push_back({line, {}});
        } else if (!found.empty() && line.find('\t') != std::string::npos) {
            found.back().lines.emplace_back(line.substr(0, line.find('\t')),
                                            line.substr(line.find('\t') + 1));
        }
    }
    return found;
}

class NotificationSessionTest : public ::testing::Test {
protected:
    // Plays `script` headless on 2 January 2026 at 10:00 UTC.
    void play(const std::string& script) {
        std::ofstream(dir.file("script.txt")) << script;
        const std::string command = "TZ=UTC " + std::string(WORDLOOM_BIN_DIR) +
                                    "/wordloom --headless --mute --now 2026-01-02T10:00 "
                                    "--data-dir " +
                                    dir.file("data") + " --script " + dir.file("script.txt") +
                                    " > " + dir.file("out.txt") + " 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << readAll(dir.file("out.txt"));
    }
    std::string log() const { return readAll(dir.file("data") + "/notifications.log"); }

    testsupport::TempDir dir{"notification-session"};
};

// Away and back.
const std::string kLeave = "background\nwait 0.2\nforeground\nwait 0.3\n";

// Level 1 (ARM, RAM): four hints spend the new player's coins and reveal ARM, so RAM is the
// one word left to give a clue for.
const std::string kSpendAndLeave =
    "wait 0.5\nkey TAB\nkey TAB\nkey TAB\nkey TAB\nwait 0.5\n" + kLeave;

TEST_F(NotificationSessionTest, BackgroundingWritesTheScheduleAndComingBackCancelsIt) {
    ASSERT_NO_FATAL_FAILURE(play(kSpendAndLeave));
    const std::vector<Schedule> written = schedules(log());
    ASSERT_EQ(written.size(), 2u) << log();
    EXPECT_EQ(written[0].header, "# 2026-01-02T10:00:00 schedule replaced: 17 notification(s)");
    std::set<std::string> times;
    for (int day = 3; day <= 16; ++day) {
        times.insert("2026-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) +
                     "T10:00:00");
    }
    times.insert({"2026-01-02T12:00:00", "2026-01-02T19:00:00", "2026-02-03T10:00:00"});
    const std::set<std::string> texts = {
        "1---What are you waiting for? Build your words and earn free coins!",
        "2---Here's a clue!\\n'RAM' is a word you haven't found on your level!"};
    std::set<std::string> seenTimes;
    for (const auto& [time, text] : written[0].lines) {
        seenTimes.insert(time);
        EXPECT_EQ(texts.count(text), 1u) << text;
    }
    EXPECT_EQ(seenTimes, times);
    EXPECT_EQ(written[1].header, "# 2026-01-02T10:00:00 schedule replaced: 0 notification(s)");
    EXPECT_TRUE(written[1].lines.empty());
}

// Pause (Esc), Settings, the notification switch, back to the puzzle; then away and back.
const std::string kSwitchOffAndLeave =
    "wait 0.5\nkey ESCAPE\nwait 0.6\ntap 270 569\nwait 0.6\ntap 270 570\nwait 0.3\n"
    "key ESCAPE\nwait 0.6\nkey ESCAPE\nwait 0.6\n" +
    kLeave;

TEST_F(NotificationSessionTest, WithNotificationsSwitchedOffNothingIsScheduled) {
    ASSERT_NO_FATAL_FAILURE(play(kSwitchOffAndLeave));
    const std::vector<Schedule> written = schedules(log());
    ASSERT_EQ(written.size(), 2u) << log();
    for (const Schedule& schedule : written) {
        EXPECT_EQ(schedule.header, "# 2026-01-02T10:00:00 schedule replaced: 0 notification(s)");
        EXPECT_TRUE(schedule.lines.empty()) << log();
    }
    const Json::Value records = testsupport::dumpedRecords(dir.file("data"), dir.file("dump.json"));
    EXPECT_EQ(records["SettingData"]["notification"], false) << records;
}

}  // namespace
