/*
 * Tests an event log that turns each event into one line of JSON, holds lines in memory and
 * appends them to a file. The clock is fixed for each test, so the time field is predictable. The
 * tests go from the format of a single line, through the moments when lines reach the file (a
 * flush, a full block, the log's end), to the size cap and a symbolic link at the file's path.
 */
#include "host/AnalyticsLog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/QXClock.h"
#include "support/TempDir.h"

using testsupport::readFile;
using testsupport::TempDir;

namespace {

constexpr int kTime = 1'767'348'000;  // 2026-01-02T10:00:00Z

class AnalyticsLogTest : public ::testing::Test {
protected:
    void SetUp() override { QXClock::setFixed(kTime); }
    // The fixed time is static state of QXClock and would otherwise stay in force for later tests.
    void TearDown() override { QXClock::clearFixed(); }

    std::string path() const { return dir_.file(AnalyticsLog::kFileName); }

    TempDir dir_{"analytics-log"};
};

}  // namespace

TEST_F(AnalyticsLogTest, ALineIsOneJsonObjectWithTheParametersInTheirOrder) {
    // "z" before "a" shows that parameters are not sorted, and the computed product 0.99 * 0.7
    // must still print as the short 0.693.
    const struct {
        OrvAnalyticsSink::Params params;
        const char* json;
    } cases[] = {
        {{}, "{}"},
        {{{"z", 1}, {"a", "text"}}, R"({"z":1,"a":"text"})"},
        {{{"revenue", 0.99 * 0.7}}, R"({"revenue":0.693})"},
        {{{"quote", "say \"hi\"\n"}, {"on", true}}, R"({"quote":"say \"hi\"\n","on":true})"},
        {{{"negative", -25}}, R"({"negative":-25})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyticsLog::line("firebase", "level_up", c.params, kTime),
                  std::string(R"({"service":"firebase","event":"level_up","params":)") + c.json +
                      R"(,"time":"2026-01-02T10:00:00Z"})");
    }
}

TEST_F(AnalyticsLogTest, LinesWaitInMemoryUntilABlockIsFullOrTheGameAsks) {
    AnalyticsLog log(path());
    log.record("appsflyer", "trackAppLaunch", {});
    EXPECT_FALSE(std::filesystem::exists(path())) << "nothing written yet";
    log.flush();
    EXPECT_EQ(
        readFile(path()),
        R"({"service":"appsflyer","event":"trackAppLaunch","params":{},"time":"2026-01-02T10:00:00Z"})"
        "\n");

    // A block's worth goes out by itself.
    const std::string long_(200, 'x');
    std::size_t recorded = 0;
    // The flushed line is already in the file, so the loop waits for the size to pass half a
    // block, not for the file to appear. The limit of 1000 records fails the test if nothing is
    // ever written.
    while (readFile(path()).size() <= AnalyticsLog::kBlockBytes / 2) {
        log.record("talkingdata", "onEvent", {{"pad", long_}});
        ++recorded;
        ASSERT_LT(recorded, 1000u);
    }
    const std::size_t written = readFile(path()).size();
    // At least one block shows that lines don't go out early; less than two shows that a single
    // block's worth was written.
    EXPECT_GE(written, AnalyticsLog::kBlockBytes);
    EXPECT_LT(written, 2 * AnalyticsLog::kBlockBytes);
}

TEST_F(AnalyticsLogTest, EndingTheLogWritesWhatWaitsAndANewLogAppends) {
    {
        // No flush here: the end of the scope destroys the log, and that has to write the line.
        // The second log opens the same path and must add to the file, not replace it.
        AnalyticsLog log(path());
        log.record("facebook", "first", {});
    }
    {
        AnalyticsLog log(path());
        log.record("facebook", "second", {});
    }
    const std::string text = readFile(path());
    EXPECT_LT(text.find("\"first\""), text.find("\"second\"")) << text;
}

TEST_F(AnalyticsLogTest, AFullFileIsMovedAsideLikeTheGameLog) {
    // Each line takes 82 bytes with its newline, so eight make 656, more than twice this cap. The
    // file must be moved aside at least twice, as a single move would still keep event0 in the
    // ".1" file.
    constexpr std::uint64_t kCap = 300;
    AnalyticsLog log(path(), kCap);
    for (int i = 0; i < 8; ++i) {
        log.record("firebase", "event" + std::to_string(i), {});
        // Flushed one by one so that the file grows line by line; otherwise the short lines could
        // wait in memory and arrive together.
        log.flush();
    }
    const std::string aside = readFile(path() + ".1");
    const std::string current = readFile(path());
    EXPECT_LT(current.size(), kCap);
    EXPECT_LT(aside.size(), 2 * kCap);
    const std::string kept = aside + current;
    EXPECT_EQ(kept.find("\"event0\""), std::string::npos) << "the oldest line is gone";
    EXPECT_NE(kept.find("\"event7\""), std::string::npos) << "the latest line is kept";
}

TEST_F(AnalyticsLogTest, ALinkInPlaceOfTheFileIsNotFollowed) {
    // The target is never created, so if it exists at the end, the log wrote through the link.
    const std::string target = dir_.file("elsewhere");
    ASSERT_EQ(::symlink(target.c_str(), path().c_str()), 0);
    AnalyticsLog log(path());
    log.record("firebase", "app_open", {});
    log.flush();
    EXPECT_FALSE(std::filesystem::exists(target));
}
