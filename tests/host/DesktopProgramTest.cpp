// The real game binary as a desktop program, headless: what it refuses before starting, what
// its console shows, where its files go and what it leaves behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::GameRun;
using testsupport::runGame;
using testsupport::TempDir;

namespace fs = std::filesystem;

// All cases share one data path, so a refused run that created it would also show up in the cases
// after it. The last run then proves that the same path works once the program can start.
TEST(DesktopProgramTest, RunsThatCannotStartAsAskedStopWithExitCodeTwoAndSayWhy) {
    TempDir dir("refusals");
    const std::string data = dir.file("data");
    const struct {
        const char* what;
        // Written as arguments of the env command: -u removes a variable, NAME=value sets one.
        std::string environment;
        std::string arguments;
        // A fragment of the expected message, enough to show that the run stopped for the intended
        // reason.
        const char* says;
    } cases[] = {
        {"no display", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
         "--frames 2 --data-dir " + data, "add --headless"},
        {"display unreachable", "-u WAYLAND_DISPLAY DISPLAY=:9999 SDL_VIDEODRIVER=x11",
         "--frames 2 --data-dir " + data, "add --headless"},
        {"plain http server", "", "--headless --server http://example.com --data-dir " + data,
         "bad value 'http://example.com' for option '--server': https"},
        {"no home", "-u HOME -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CONFIG_HOME",
         "--headless --frames 2", "HOME is not set"},
    };
    for (const auto& c : cases) {
        const GameRun run = runGame(dir, c.environment, c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.what << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << "\n" << run.err;
        EXPECT_FALSE(fs::exists(data)) << c.what << ": nothing is created";
    }
    // The same variables are missing as in the last case, but a data directory is named, so no
    // home folder is needed to find one.
    const GameRun withDataDir =
        runGame(dir, "-u HOME -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CONFIG_HOME",
                "--headless --frames 2 --data-dir " + data);
    EXPECT_EQ(withDataDir.exitCode, 0) << withDataDir.err;
    EXPECT_TRUE(fs::exists(data + "/local.storage"));
}

TEST(DesktopProgramTest, HelpAndVersionAnswerOnStandardOutput) {
    TempDir dir("help-version");
    for (const char* flag : {"-h", "--help"}) {
        const GameRun run = runGame(dir, "", flag);
        EXPECT_EQ(run.exitCode, 0) << flag;
        // One key binding stands for the whole help text.
        EXPECT_NE(run.out.find("Ctrl+M"), std::string::npos) << flag;
    }
    const GameRun version = runGame(dir, "", "--version");
    EXPECT_EQ(version.exitCode, 0) << version.err;
    // MatchesRegex has to match the entire output, so a further line or a version with two
    // numbers, such as 1.2, would fail.
    EXPECT_THAT(version.out, ::testing::MatchesRegex("wordloom [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

// Data, logs and nothing else in their base directories; the console shows warnings and up
// from every source (the SDK's own texts included) unless asked for more; the file keeps
// every level with a timestamp on each line.
TEST(DesktopProgramTest, FoldersConsoleLevelsAndTheLogFileFollowTheDesktopConvention) {
    TempDir dir("xdg");
    // Four separate folders, none of them created beforehand, so a file in the wrong place shows
    // by its folder.
    const std::string environment =
        "HOME=" + dir.file("home") + " XDG_DATA_HOME=" + dir.file("data") +
        " XDG_STATE_HOME=" + dir.file("state") + " XDG_CONFIG_HOME=" + dir.file("config");
    const GameRun quiet = runGame(dir, environment, "--headless --frames 10");
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err.find("INFO"), std::string::npos) << quiet.err;
    EXPECT_EQ(quiet.err.find("DEBUG"), std::string::npos) << quiet.err;
    EXPECT_TRUE(fs::exists(dir.file("data/wordloom/local.storage")));
    EXPECT_TRUE(fs::exists(dir.file("data/wordloom/install_id")));
    EXPECT_FALSE(fs::exists(dir.file("data/wordloom/wordloom.log")));
    // HOME is set but must stay unused: anything written below it would have created the folder.
    EXPECT_FALSE(fs::exists(dir.file("home")));
    EXPECT_FALSE(fs::exists(dir.file("config"))) << "headless runs leave the window alone";

    const std::string log = testsupport::readFile(dir.file("state/wordloom/wordloom.log"));
    std::istringstream lines(log);
    int count = 0;
    // The pattern must match each whole line, so a message that spilled onto a second line without
    // a timestamp would be caught.
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_THAT(line, ::testing::MatchesRegex(std::string(testsupport::kLogTimestamp) + ".*"));
    }
    // Without this an empty log would pass, as the loop above would have checked nothing.
    EXPECT_GT(count, 5);
    // The file holds the levels that the console of the same run left out.
    EXPECT_NE(log.find(" DEBUG "), std::string::npos);
    EXPECT_NE(log.find(" INFO OrvSDK: Fetch package info"), std::string::npos);

    // Runs in the same environment on purpose: it finds the first run's folders and continues its
    // log file.
    const GameRun chatty = runGame(dir, environment, "--headless --frames 10 --log-level info");
    ASSERT_EQ(chatty.exitCode, 0) << chatty.err;
    EXPECT_EQ(chatty.out, "") << "the SDK's texts go through the game's log";
    EXPECT_NE(chatty.err.find("INFO OrvSDK: Fetch package info"), std::string::npos) << chatty.err;
    // Asking for info adds that level but not the more detailed one below it.
    EXPECT_EQ(chatty.err.find("DEBUG"), std::string::npos);
    const std::string twoRuns = testsupport::readFile(dir.file("state/wordloom/wordloom.log"));
    EXPECT_GT(twoRuns.size(), log.size()) << "a second run appends";
}

TEST(DesktopProgramTest, ACleanExitLeavesTheStoreInOneFile) {
    TempDir dir("wal");
    const GameRun run = runGame(dir, "", "--headless --frames 30 --data-dir " + dir.file("data"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir.file("data/local.storage")));
    // SQLite removes its -wal and -shm files when the last connection to a database closes
    // properly. One left behind would mean that the game ended without closing its store.
    EXPECT_FALSE(fs::exists(dir.file("data/local.storage-wal")));
    EXPECT_FALSE(fs::exists(dir.file("data/local.storage-shm")));
    // A second process reads the store back, so the records must have reached the disk and not
    // just the first run's memory.
    const GameRun dump = runGame(dir, "", "--dump-store --data-dir " + dir.file("data"));
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // The pattern wants a first digit from 1 to 9, so a time that was never set and is still 0
    // does not match.
    EXPECT_THAT(dump.out, ::testing::ContainsRegex("\"firstAccessTime\" : [1-9]"))
        << "the first run's records are in the database file";
}

// Text is drawn with the packaged copies of the DejaVu faces, so a start never reads
// fontconfig's configuration: pointed at a missing one, fontconfig would complain on the
// console as soon as it was asked anything.
TEST(DesktopProgramTest, TextIsDrawnWithThePackagedFacesWithoutAskingFontconfig) {
    TempDir dir("fonts");
    // The font messages checked below are of level info, which the console does not show by
    // default.
    const GameRun run =
        runGame(dir, "FONTCONFIG_FILE=" + dir.file("missing.conf"),
                "--headless --frames 5 --log-level info --data-dir " + dir.file("data"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const std::string face : {"DejaVuSans", "DejaVuSans-Bold"}) {
        // The text runs to the end of the line, so a face of the same name from a system folder
        // would not match.
        EXPECT_NE(run.err.find("render: font " + face + " from " + WORDLOOM_RESOURCE_DIR +
                               "/fallback-fonts/" + face + ".ttf\n"),
                  std::string::npos)
            << run.err;
    }
    EXPECT_EQ(run.err.find("Fontconfig"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("not found"), std::string::npos) << run.err;
}

}  // namespace
