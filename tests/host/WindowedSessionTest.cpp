// The real game binary in a window on a private X server, driven by an input script (a swipe,
// keys, text, a screenshot, quit). Without Xvfb this fails: it never passes by skipping.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Image.h"
#include "host/WindowPlacement.h"
#include "support/GameProcess.h"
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

namespace {

using testsupport::GameRun;
using testsupport::runGame;

// The energy of the 16-bit samples SDL's disk driver wrote, from `from` (a share of the file)
// to its end.
double capturedEnergy(const std::string& raw, double from = 0.0) {
    const std::string bytes = testsupport::readFile(raw);
    double energy = 0;
    for (std::size_t i = static_cast<std::size_t>(bytes.size() * from) & ~std::size_t{1};
         i + 1 < bytes.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                      static_cast<std::uint8_t>(bytes[i + 1]) << 8);
        energy += static_cast<double>(sample) * sample;
    }
    return energy;
}

eg::Image readPng(const std::string& path) {
    const std::string bytes = testsupport::readFile(path);
    eg::Image picture;
    picture.decodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return picture;
}

// The music starts with the loading scene; --mute keeps the whole session silent, whatever
// the game's own start-up sets: the audio device is not even opened until Ctrl+M lifts it.
TEST(WindowedSessionTest, MuteSilencesTheWholeSessionOnTheAudioDevice) {
    auto& display = wordloom::testing::VirtualDisplay::shared();
    ASSERT_TRUE(display.running()) << display.error();
    testsupport::TempDir dir("windowed-mute");
    const std::string heard = dir.file("heard.raw");
    GameRun run = runGame(dir, "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + heard,
                          "--frames 45 --data-dir " + dir.file("data"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_GT(std::filesystem::file_size(heard), 10000u) << "the disk driver captured";
    EXPECT_GT(capturedEnergy(heard), 1e6) << "the music plays without --mute";

    const std::string muted = dir.file("muted.raw");
    run = runGame(dir, "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + muted,
                  "--frames 45 --mute --data-dir " + dir.file("data"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(muted)) << "no audio device opened with --mute";

    // Ctrl+M half-way: music first, then silence to the end; and from a muted start, silence
    // (no device) first, then the music.
    std::ofstream(dir.file("toggle.txt")) << "wait 0.5\nkey CTRL+M\nwait 2.5\nquit\n";
    const std::string toggled = dir.file("toggled.raw");
    run = runGame(dir, "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + toggled,
                  "--script " + dir.file("toggle.txt") + " --data-dir " + dir.file("data"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GT(capturedEnergy(toggled) - capturedEnergy(toggled, 0.8), 1e6) << "before Ctrl+M";
    EXPECT_EQ(capturedEnergy(toggled, 0.8), 0.0) << "silence after it";

    const std::string lifted = dir.file("lifted.raw");
    run = runGame(dir, "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + lifted,
                  "--mute --script " + dir.file("toggle.txt") + " --data-dir " + dir.file("data"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(std::filesystem::exists(lifted)) << "Ctrl+M opened the device";
    EXPECT_GT(capturedEnergy(lifted, 0.5), 1e6) << "the music plays once the mute is lifted";
}

// The objects the dynamic loader mapped in a run (LD_DEBUG=files lists each one).
std::string mappedObjects(const GameRun& run) {
    std::string mapped;
    for (std::size_t at = run.err.find("file="); at != std::string::npos;
         at = run.err.find("file=", at + 1)) {
        mapped += run.err.substr(at, run.err.find_first_of(" \t\n", at) - at) + "\n";
    }
    return mapped;
}

// A muted window loads no audio back-end (SDL2_mixer and the codec and synthesiser libraries
// it brings); the same session with sound does, which shows the listing is read right. No
// server is posted to, so neither run loads the HTTP back-end.
TEST(WindowedSessionTest, AMutedWindowMapsNoAudioBackEnd) {
    auto& display = wordloom::testing::VirtualDisplay::shared();
    ASSERT_TRUE(display.running()) << display.error();
    testsupport::TempDir dir("windowed-libraries");
    const char* audioOnly[] = {"wordloom_audio", "SDL2_mixer", "libfluidsynth", "libjack",
                               "libinstpatch",   "libmodplug", "libglib"};
    const char* httpOnly[] = {"wordloom_http", "libcurl", "libgnutls", "libssl"};
    for (const bool mute : {true, false}) {
        const GameRun run =
            runGame(dir, "SDL_AUDIODRIVER=dummy LD_DEBUG=files",
                    "--frames 45 --data-dir " + dir.file("data") + (mute ? " --mute" : ""));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string mapped = mappedObjects(run);
        ASSERT_NE(mapped.find("libwordloom_window.so"), std::string::npos) << mapped;
        for (const char* name : audioOnly) {
            EXPECT_EQ(mapped.find(name) == std::string::npos, mute) << name << "\n" << mapped;
        }
        for (const char* name : httpOnly) {
            EXPECT_EQ(mapped.find(name), std::string::npos) << name << "\n" << mapped;
        }
    }
}

// The window opens the size and place the previous session left it; a damaged settings file
// is ignored with a warning and rewritten; the window never opens below its minimum size.
TEST(WindowedSessionTest, TheWindowIsRememberedAndKeptAboveItsMinimumSize) {
    auto& display = wordloom::testing::VirtualDisplay::shared();
    ASSERT_TRUE(display.running()) << display.error();
    testsupport::TempDir dir("windowed-remembered");
    const std::string environment =
        "HOME=" + dir.file("home") + " XDG_CONFIG_HOME=" + dir.file("config") +
        " XDG_DATA_HOME=" + dir.file("data") + " XDG_STATE_HOME=" + dir.file("state");
    const std::string settings = dir.file("config/wordloom/window.json");
    const std::string shot = dir.file("shot.png");

    GameRun run = runGame(dir, environment, "--frames 3 --window 600x900");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string saved = testsupport::readFile(settings);
    EXPECT_NE(saved.find("\"width\" : 600"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"height\" : 900"), std::string::npos) << saved;

    run = runGame(dir, environment, "--frames 3 --screenshot " + shot);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    eg::Image picture = readPng(shot);
    EXPECT_EQ(picture.width(), 600);
    EXPECT_EQ(picture.height(), 900);

    std::ofstream(settings, std::ios::trunc) << "{\"width\": 600, \"hei";
    run = runGame(dir, environment, "--frames 3 --window 100x100 --screenshot " + shot);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("WARN host: the window settings " + settings + " are damaged"),
              std::string::npos)
        << run.err;
    picture = readPng(shot);
    EXPECT_EQ(picture.width(), 360) << "two thirds of the design width at least";
    EXPECT_EQ(picture.height(), 640);
    WindowPlacement rewritten;
    ASSERT_TRUE(WindowPlacement::load(settings, rewritten));
    EXPECT_EQ(rewritten.width, 360);
    EXPECT_EQ(rewritten.height, 640);

    // F11 from a script: the session ends fullscreen, which the next one remembers, along
    // with the size to return to.
    std::ofstream(dir.file("fullscreen.txt")) << "wait 0.1\nkey F11\nwait 0.3\nquit\n";
    run = runGame(dir, environment, "--script " + dir.file("fullscreen.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(WindowPlacement::load(settings, rewritten));
    EXPECT_TRUE(rewritten.fullscreen);
    EXPECT_EQ(rewritten.width, 360);
    run = runGame(dir, environment, "--frames 3 --screenshot " + shot);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    picture = readPng(shot);
    EXPECT_EQ(picture.width(), 1280) << "the whole virtual screen";
    EXPECT_EQ(picture.height(), 2400);
}

// The desktop shows the game's own picture for the window: the X property the window
// manager reads holds the 256-pixel icon.
TEST(WindowedSessionTest, TheWindowCarriesTheGamesIcon) {
    auto& display = wordloom::testing::VirtualDisplay::shared();
    ASSERT_TRUE(display.running()) << display.error();
    testsupport::TempDir dir("windowed-icon");
    const std::string icon = dir.file("icon.txt");
    const std::string command =
        std::string(WORDLOOM_BIN_DIR) + "/wordloom --frames 300 --mute --data-dir " +
        dir.file("data") +
        " > /dev/null 2>&1 & game=$!; for i in $(seq 100); do "
        "id=$(xwininfo -root -tree | awk '/\"Wordloom\"/ {print $1; exit}'); "
        "if [ -n \"$id\" ] && xprop -id $id -f _NET_WM_ICON 32c '=$0,$1\\n' _NET_WM_ICON > " +
        icon + " && grep -q '=256,256' " + icon +
        "; then break; fi; sleep 0.1; done; kill $game; wait $game";
    std::system(command.c_str());
    EXPECT_EQ(testsupport::readFile(icon), "_NET_WM_ICON(CARDINAL)=256,256\n");
}

}  // namespace
