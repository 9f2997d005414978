/*
 * Checks logging from end to end: level names, the log file with its size cap, console filtering,
 * the routing of OrvLog text and the report a fatal assertion prints before aborting. The file
 * tests share one LogLogic instance, so their fixture sets its console level and points it at a
 * fresh directory, then puts both back. The routing tests install callbacks that write into local
 * variables, and they remove those callbacks before the variables go out of scope. Death tests run
 * the failing statement in a child process and search its stderr.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/FatalAssert.h"
#include "base/Logger.h"
#include "common/LogLogic.h"
#include "libOrvSDK/core/OrvLog.h"
#include "support/TempDir.h"

namespace {

// Returns the whole content, or an empty string when the file can't be opened. A missing file
// therefore shows up as a failed comparison and not as an error of its own.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test {
protected:
    // The process id and the test name keep parallel runs and different tests apart. The directory
    // is removed but not created here, so most tests also rely on setLogFile to create it. A
    // console level one above ERROR silences the console.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("wordloom-log-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        LogLogic::shared().setConsoleLevel(LogLogic::ERROR + 1);
    }
    // LogLogic is shared by the whole process, so its file is reset before the directory is
    // deleted and its console level goes back to INFO for the tests that follow.
    void TearDown() override {
        LogLogic::shared().setLogFile("");
        LogLogic::shared().setConsoleLevel(LogLogic::INFO);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

}  // namespace

TEST(LoggerLevels, NamesAndValues) {
    const struct {
        int level;
        const char* name;
    } cases[] = {{Logger::DEBUG, "DEBUG"},
                 {Logger::INFO, "INFO"},
                 {Logger::WARN, "WARN"},
                 {Logger::ERROR, "ERROR"}};
    // The levels must run from 0 to 3 in this order, because the index itself is the expected
    // value and other code compares levels by size.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cases[i].level, i);
        EXPECT_STREQ(Logger::levelName(cases[i].level), cases[i].name);
    }
}

TEST_F(LogFileTest, LinesCarryTimeLevelTagAndMessageAndRespectMinimum) {
    ASSERT_TRUE(LogLogic::shared().setLogFile((dir_ / "game.log").string()));
    // The logger's own minimum of INFO drops the debug line before it reaches the file.
    Logger logger("Puzzle", Logger::INFO);
    logger.debug("hidden %d", 1);
    logger.info("level %d started", 7);
    logger.error("missing row %s", "42");
    const std::string log = readFile(dir_ / "game.log");
    EXPECT_EQ(testsupport::withoutTimestamps(log),
              "INFO Puzzle: level 7 started\nERROR Puzzle: missing row 42\n");
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // MatchesRegex must match the complete line, so the timestamp has to be the first thing on
        // it.
        EXPECT_THAT(line, ::testing::MatchesRegex(std::string(testsupport::kLogTimestamp) +
                                                  "(INFO|ERROR) Puzzle: .*"));
    }
}

TEST_F(LogFileTest, TheFileKeepsEveryLevelWhateverTheConsoleShows) {
    ASSERT_TRUE(LogLogic::shared().setLogFile((dir_ / "game.log").string()));
    // Replaces the silent level from SetUp, so that exactly the WARN line passes to stderr while
    // the file still receives all three.
    LogLogic::shared().setConsoleLevel(LogLogic::WARN);
    testing::internal::CaptureStderr();
    Logger logger("Host");
    logger.debug("detail");
    logger.info("starting");
    logger.warn("odd");
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console, "WARN Host: odd\n");
    EXPECT_EQ(testsupport::withoutTimestamps(readFile(dir_ / "game.log")),
              "DEBUG Host: detail\nINFO Host: starting\nWARN Host: odd\n");
}

TEST_F(LogFileTest, FileIsCappedAndTheNewestLinesKept) {
    // Without its timestamp, a line such as "INFO t: line number 00" already takes 23 bytes with
    // the newline, so 20 lines make at least 460 bytes and overrun the 64-byte cap several times.
    ASSERT_TRUE(LogLogic::shared().setLogFile((dir_ / "game.log").string(), 64));
    Logger logger("t");
    for (int i = 0; i < 20; ++i) {
        logger.info("line number %02d", i);
    }
    EXPECT_LE(std::filesystem::file_size(dir_ / "game.log"), 64u);
    // The rolled-over file may exceed the cap by up to 32 bytes.
    EXPECT_LE(std::filesystem::file_size(dir_ / "game.log.1"), 64u + 32u);
    std::string newest = readFile(dir_ / "game.log");
    std::string older = readFile(dir_ / "game.log.1");
    // Both files are searched together, since the last line may sit on either side of a rollover.
    EXPECT_NE((older + newest).find("line number 19"), std::string::npos);
}

TEST_F(LogFileTest, ALogFileThatIsASymlinkIsNotWrittenThrough) {
    // The directory must exist before the target and the link can be made in it.
    std::filesystem::create_directories(dir_);
    { std::ofstream(dir_ / "target.txt") << "keep\n"; }
    std::filesystem::create_symlink(dir_ / "target.txt", dir_ / "game.log");
    EXPECT_FALSE(LogLogic::shared().setLogFile((dir_ / "game.log").string()));
    // Logging after the refused setLogFile shows that the link isn't opened later either.
    Logger("t").error("must not reach the target");
    EXPECT_EQ(readFile(dir_ / "target.txt"), "keep\n");
}

TEST(OrvLogRouting, ErrorsGoToTheRedirectSinkAndEverythingToTheHostLog) {
    std::vector<std::pair<int, std::string>> redirected;
    std::vector<std::string> host;
    // With no level given, the redirect takes level 2 but not level 1, while the host log below
    // receives both.
    OrvRedirectLog([&](int level, const char* text) { redirected.emplace_back(level, text); });
    OrvSetHostLog([&](int, const char* text) { host.emplace_back(text); });
    OrvLog(1, "info %d", 1);
    OrvLog(2, "Will overwrite an event listener for event %d", 10001);
    // Both callbacks hold references to the local vectors, so they must be gone before the test
    // returns.
    OrvRedirectLog({});
    OrvSetHostLog({});
    ASSERT_EQ(redirected.size(), 1u);
    EXPECT_EQ(redirected[0].first, 2);
    EXPECT_EQ(redirected[0].second, "Will overwrite an event listener for event 10001");
    EXPECT_EQ(host, (std::vector<std::string>{"info 1", redirected[0].second}));
}

TEST(OrvLogRouting, AWidenedRedirectTakesEveryLevelOffTheConsole) {
    std::vector<int> redirected;
    // The second argument is the lowest level to redirect; 0 widens it to debug and info lines.
    OrvRedirectLog([&](int level, const char*) { redirected.push_back(level); }, 0);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    OrvLog(0, "debug");
    OrvLog(1, "Fetch package info");
    OrvLog(2, "warning");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    OrvRedirectLog({});
    EXPECT_EQ(redirected, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");

    // With the redirect removed, a level 1 line goes to stdout again, with a newline added.
    testing::internal::CaptureStdout();
    OrvLog(1, "plain");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "plain\n") << "without a redirect";
}

TEST(OrvLogRouting, LongTextIsCutAtTheBuffer) {
    std::string received;
    OrvSetHostLog([&](int, const char* text) { received = text; });
    std::string big(20000, 'x');
    OrvLog(1, "%s", big.c_str());
    OrvSetHostLog({});
    // Of the 20000 characters 16383 arrive: the buffer has 16384 bytes and the last one holds the
    // terminator.
    EXPECT_EQ(received.size(), 16u * 1024u - 1u);
}

// The extension is dropped and the path starts at a known source directory. Classes wins even when
// common follows it, as in Classes/view/common; without Classes, the later of store and common
// counts, so store/wordloom/common gives common/LogLogic.
TEST(FatalAssert, SourcePositionIsThePathBelowTheSourceRoot) {
    const struct {
        const char* file;
        const char* position;
    } cases[] = {
        {"/work/main/Classes/game/RunningPuzzle.cpp", "Classes/game/RunningPuzzle"},
        {"/src/Classes/view/common/QXCCBUtils.cpp", "Classes/view/common/QXCCBUtils"},
        {"/x/store/UserData.cpp", "store/UserData"},
        {"/home/me/common/deep/Classes/base/Logger.h", "Classes/base/Logger"},
        {"/home/x/store/wordloom/common/LogLogic.cpp", "common/LogLogic"},
        {"plain.cpp", "plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fatalSourcePosition(c.file), c.position) << c.file;
    }
}

TEST(FatalAssertDeathTest, LogsPositionArgumentAndMessageThenAborts) {
    // The pattern may match anywhere in stderr, so a directory in front of LoggingTest does no
    // harm, and [0-9]+ keeps the test independent of where the macro stands.
    EXPECT_DEATH(QX_FATAL_ARG("szName", "m_pText", "miss var"),
                 "LoggingTest:[0-9]+\nAssertion failed: szName m_pText\nError: miss var");
    EXPECT_DEATH(QX_FATAL("Not ccb node!"), "LoggingTest:[0-9]+\nError: Not ccb node!");
}
