// The real game binary in a window on a private X server, driven by an input script (a swipe,
// keys, text, a screenshot, quit). Without Xvfb this fails: it never passes by skipping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Image.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace {

TEST(WindowedSessionTest, ScriptDrivesAWindowedSessionToItsEndAndItsScreenshot) {
    auto& display = wordloom::testing::VirtualDisplay::shared();
    ASSERT_TRUE(display.running()) << display.error();
    testsupport::TempDir dir("windowed");
    const std::string shot = dir.file("windowed-shot.png");
    {
        std::ifstream in(std::string(WORDLOOM_TEST_DATA_DIR) + "/host/tap_and_type.txt");
        std::ofstream out(dir.file("script.txt"));
        out << std::string(std::istreambuf_iterator<char>(in), {});
        out << "screenshot " << shot << "\nquit\n";
    }
    const std::string command = std::string(WORDLOOM_BIN_DIR) +
                                "/wordloom --window 1080x2340 --mute --data-dir " +
                                dir.file("data") + " --script " + dir.file("script.txt") + " > " +
                                dir.file("out.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream log(dir.file("out.txt"));
    const std::string output((std::istreambuf_iterator<char>(log)), {});
    ASSERT_EQ(status, 0) << output;

    std::ifstream png(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), {});
    eg::Image picture;
    ASSERT_TRUE(picture.decodePng(bytes)) << output;
    // The whole window, bars included.
    EXPECT_EQ(picture.width(), 1080);
    EXPECT_EQ(picture.height(), 2340);
    EXPECT_EQ(picture.pixel(540, 20)[0], 0);
}

}  // namespace
