/*
 * The tests save window placements to JSON files and load them back, or write the JSON by hand to
 * see what load() accepts. load() reports through its result whether the file was usable and fills
 * the caller's object. Log output is captured to tell a missing file, which is silent, from a
 * damaged one, which warns.
 */
#include "host/WindowPlacement.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace {

using testsupport::LogCapture;
using testsupport::TempDir;

// The temporary stream closes at the end of the statement, so the text is complete on disk before
// load() reads it. Earlier content is replaced.
void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(WindowPlacementTest, ASavedPlacementReadsBackTheSame) {
    TempDir dir("placement");
    WindowPlacement saved;
    // A negative position is valid and has to survive the round trip.
    saved.x = -20;
    saved.y = 40;
    saved.width = 600;
    saved.height = 900;
    saved.fullscreen = true;
    // The file lies two directories below the temporary one, and this test does not create them
    // before save().
    const std::string path = dir.file("config/wordloom/window.json");
    ASSERT_TRUE(saved.save(path));
    WindowPlacement loaded;
    ASSERT_TRUE(WindowPlacement::load(path, loaded));
    EXPECT_EQ(loaded.x, -20);
    EXPECT_EQ(loaded.y, 40);
    EXPECT_EQ(loaded.width, 600);
    EXPECT_EQ(loaded.height, 900);
    EXPECT_TRUE(loaded.fullscreen);
    // No file with the added suffix may be left behind after a successful save.
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST(WindowPlacementTest, AMissingPositionMeansCentred) {
    TempDir dir("placement-centred");
    write(dir.file("window.json"), R"({"width": 500, "height": 800, "fullscreen": false})");
    WindowPlacement loaded;
    ASSERT_TRUE(WindowPlacement::load(dir.file("window.json"), loaded));
    EXPECT_EQ(loaded.x, eg::AppWindow::Config::kCentered);
    EXPECT_EQ(loaded.y, eg::AppWindow::Config::kCentered);
    EXPECT_EQ(loaded.width, 500);
}

TEST(WindowPlacementTest, DamagedFilesAreIgnoredWithAWarningAndMissingOnesQuietly) {
    TempDir dir("placement-damaged");
    LogCapture log(dir.file("log.txt"));
    WindowPlacement loaded;
    EXPECT_FALSE(WindowPlacement::load(dir.file("none.json"), loaded));
    EXPECT_EQ(log.text(), "");
    // In order: no JSON, an array instead of an object, a width of 0, a height beyond the limit, a
    // width given as text, no fullscreen entry, and an x without a y. Only the last one still
    // loads.
    const char* damaged[] = {
        "not json",
        "[1, 2]",
        R"({"width": 0, "height": 800, "fullscreen": false})",
        R"({"width": 500, "height": 99999, "fullscreen": false})",
        R"({"width": "500", "height": 800, "fullscreen": false})",
        R"({"width": 500, "height": 800})",
        R"({"width": 500, "height": 800, "fullscreen": false, "x": 1})",
    };
    for (const char* text : damaged) {
        write(dir.file("window.json"), text);
        const bool read = WindowPlacement::load(dir.file("window.json"), loaded);
        // A position without its partner is dropped, the rest of the file kept.
        if (std::string(text).find("\"x\"") != std::string::npos) {
            EXPECT_TRUE(read) << text;
            EXPECT_EQ(loaded.x, eg::AppWindow::Config::kCentered);
            continue;
        }
        EXPECT_FALSE(read) << text;
    }
    write(dir.file("window.json"), std::string(5000, ' ') + R"({"width": 5, "height": 5})");
    EXPECT_FALSE(WindowPlacement::load(dir.file("window.json"), loaded)) << "oversized";
    const std::string text = log.text();
    // The log is searched once after all the cases, so this asks for at least one warning with the
    // path, not one per file.
    EXPECT_NE(text.find("WARN host: the window settings " + dir.file("window.json") +
                        " are damaged; ignored (rewritten at exit)"),
              std::string::npos)
        << text;
}

}  // namespace
