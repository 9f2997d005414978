/*
 * Turns the command line into a `HostOptions` value or a one-line error. `parse` drives everything
 * from two tables: flags that set a bool, and options whose handler both checks and stores a
 * value. The small parsers above it do the checking for numbers, window sizes and log levels.
 * Nothing is carried out here: help, version and the printing commands are only noted for the
 * caller to act on.
 */
#include "host/HostOptions.h"

#include <charconv>
#include <functional>
#include <map>

#include "base/QXClock.h"
#include "engine/services/HttpPoster.h"

namespace {

constexpr int kMaxWindowSide = 16384;

// The whole text must be the number: "5x", "+5", " 5" and an empty text all fail, and so does a
// value too large for the type. `out` may already hold the parsed number when the range check
// fails, so callers use it only after true.
bool parseInt(const std::string& text, long long low, long long high, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= low && out <= high;
}

// "540x960" splits at index 3 into "540" and "960". Only the first "x" splits, so "540x960x2"
// leaves "960x2" and fails, as does "540x" with its empty second half. The sizes go through local
// variables, which leaves the caller's values alone on failure.
bool parseWindow(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    long long w = 0, h = 0;
    if (x == std::string::npos || !parseInt(text.substr(0, x), 1, kMaxWindowSide, w) ||
        !parseInt(text.substr(x + 1), 1, kMaxWindowSide, h)) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The match is exact, so "Debug" is refused and `level` keeps its value. A higher number is more
// severe; `HostEnvironment::prepare` hands it to the log as the console level.
bool parseLogLevel(const std::string& text, int& level) {
    static const std::map<std::string, int> kLevels = {
        {"debug", 0}, {"info", 1}, {"warn", 2}, {"error", 3}};
    auto found = kLevels.find(text);
    if (found == kLevels.end()) {
        return false;
    }
    level = found->second;
    return true;
}

}  // namespace

// Nothing ties this text to the tables in `parse`, so an option added or changed there has to be
// edited here by hand.
std::string HostOptions::usage() {
    return "usage: wordloom [options]\n"
           "\n"
           "  --headless          run without a window (no display needed)\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed the game's random numbers\n"
           "  --now TIME          fix the clock at local time YYYY-MM-DDTHH:MM\n"
           "  --data-dir DIR      keep saved data, logs and the window settings in DIR\n"
           "                      (default: data in $XDG_DATA_HOME/wordloom, logs in\n"
           "                      $XDG_STATE_HOME/wordloom, window in $XDG_CONFIG_HOME/wordloom)\n"
           "  --window WxH        window size in pixels, e.g. 540x960\n"
           "  --fullscreen        start fullscreen (F11 toggles)\n"
           "  --mute              start with the sound off (Ctrl+M toggles)\n"
           "  --script FILE       play the input script FILE (touches and keys at design\n"
           "                      points, waits, screenshots)\n"
           "  --screenshot PATH   write the last frame as a PNG image at PATH\n"
           "  --server URL        game server address (https; http only for this machine)\n"
           "  --log-level LEVEL   the console's level: debug, info, warn or error (default\n"
           "                      warn); the log file keeps every level\n"
           "  --store-answer A    the simulated store's answer to purchases: verified\n"
           "                      (default), failed or cancelled\n"
           "  --store-replay      the store reports each completed purchase twice\n"
           "  --dump-store        print the saved player records of the data directory as\n"
           "                      JSON and exit\n"
           "  --no-analytics      report nothing to the analytics services (the game server\n"
           "                      still keeps its play log)\n"
           "  --define WORD       print the offline definition of WORD and exit (1 when there\n"
           "                      is none)\n"
           "  -h, --help          show this text\n"
           "  --version           show the version\n"
           "\n"
           "Keys on every screen: Tab and Shift+Tab (and the arrow keys where a screen does\n"
           "not use them) ring the buttons in turn, Enter or Space presses the ringed one;\n"
           "without a ring Enter presses the default button. Esc closes or goes back.\n"
           "Puzzle: type letters to link them on the tray, Backspace unlinks the last one,\n"
           "Enter submits the word, Space shuffles, Tab buys a hint, ? shows the\n"
           "definition of the word found last (Left/Right on the card step through the\n"
           "other found words), Esc pauses; the arrow keys ring its buttons.\n"
           "Main screen: Enter or P plays, D the daily challenge, S the shop, O the\n"
           "settings, R rating, Esc asks to leave.\n"
           "Level list: the arrow keys choose a level, Enter plays it, PageUp/PageDown\n"
           "change chapter. Daily calendar: the arrow keys choose a day, Enter plays it,\n"
           "PageUp/PageDown change month; on the day-clear screen Enter goes on and Esc\n"
           "opens the calendar.\n"
           "Shop: Up/Down choose a pack, Enter buys it. Guide: Left/Right turn the pages.\n"
           "Pause: S settings, H how to play, L levels (C the calendar), M main screen.\n"
           "Settings: M music, S sound, N notifications, Y analytics, C contact us,\n"
           "R rate us, A display & access, K the list of keys. Display & access:\n"
           "D definitions, C high contrast, T text size, R reduced motion, K keys.\n"
           "The store's question and ads: Enter buys or plays on, Esc cancels or closes.\n"
           "Anywhere: F11 toggles fullscreen, Ctrl+M toggles the sound.\n";
}

// Stops at the first bad argument with the reason in `error`; `out` may then be partly filled and
// should not be used. A repeated option is no error and the last one wins: "--frames 5 --frames 9"
// leaves 9.
bool HostOptions::parse(int argc, const char* const* argv, HostOptions& out, std::string& error) {
    // Clears what an earlier parse left, so a reused object starts from the defaults.
    out = HostOptions();
    using Handler = std::function<bool(const std::string&)>;
    // The handlers refer to this variable and to `out` by reference, so the table must not outlive
    // the call.
    long long number = 0;
    // Options taking a value, each with the check its value must pass.
    const std::map<std::string, Handler> valued = {
        {"--frames",
         [&](const std::string& v) {
             // Zero is refused, and the upper limit fits an int, so the cast below loses nothing.
             if (!parseInt(v, 1, 1000000000, number))
                 return false;
             out.frames = static_cast<int>(number);
             return true;
         }},
        {"--seed",
         [&](const std::string& v) {
             // Parsed directly because a seed may use all 64 bits, up to 18446744073709551615,
             // which is more than `parseInt` can hold. A minus sign is refused for an unsigned
             // type, so "-1" fails.
             std::uint64_t value = 0;
             auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
             if (ec != std::errc() || ptr != v.data() + v.size())
                 return false;
             out.seed = value;
             return true;
         }},
        {"--now",
         [&](const std::string& v) {
             // Stored times are seconds since 1970; an earlier clock has no such time.
             int seconds = 0;
             if (!QXClock::parseLocalTime(v, seconds) || seconds < 0)
                 return false;
             out.now = seconds;
             return true;
         }},
        {"--data-dir", [&](const std::string& v) { return !(out.dataDir = v).empty(); }},
        {"--window",
         [&](const std::string& v) { return parseWindow(v, out.windowWidth, out.windowHeight); }},
        {"--script", [&](const std::string& v) { return !(out.script = v).empty(); }},
        {"--screenshot", [&](const std::string& v) { return !(out.screenshot = v).empty(); }},
        {"--define", [&](const std::string& v) { return !(out.define = v).empty(); }},
        {"--server",
         [&](const std::string& v) {
             // Stored before the check, which does no harm because a false result ends the parse.
             out.server = v;
             return eg::HttpPoster::isPermittedUrl(v);
         }},
        {"--log-level", [&](const std::string& v) { return parseLogLevel(v, out.logLevel); }},
        {"--store-answer",
         [&](const std::string& v) {
             // These words must match the keys in `DesktopHost::optionsFor`. One added only here
             // would pass this check and then act as verified there.
             out.storeAnswer = v;
             return v == "verified" || v == "failed" || v == "cancelled";
         }},
    };
    // Each flag points straight at the field it sets, and both spellings of help share one field.
    const std::map<std::string, bool*> flags = {{"--help", &out.help},
                                                {"-h", &out.help},
                                                {"--version", &out.version},
                                                {"--headless", &out.headless},
                                                {"--fullscreen", &out.fullscreen},
                                                {"--mute", &out.mute},
                                                {"--store-replay", &out.storeReplay},
                                                {"--dump-store", &out.dumpStore},
                                                {"--no-analytics", &out.noAnalytics}};
    // Starts at 1 because the first argument is the program's own name.
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        std::string value;
        bool inlineValue = false;
        // Splits "--name=value" at the first "=", so the value may contain more of them:
        // "--script=a=b" gives the file "a=b". Only arguments that begin with two dashes are
        // split; "-h=1" stays whole and ends as an unknown option.
        if (const std::size_t eq = option.find('=');
            option.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = option.substr(eq + 1);
            option = option.substr(0, eq);
            inlineValue = true;
        }
        // A flag written with a value, such as "--mute=1", is not taken here. It is not in the
        // other table either, so it is reported as unknown instead of having its value ignored.
        if (auto flag = flags.find(option); flag != flags.end() && !inlineValue) {
            *flag->second = true;
            continue;
        }
        auto handler = valued.find(option);
        if (handler == valued.end()) {
            error = "unknown option '" + std::string(argv[i]) + "' (see --help)";
            return false;
        }
        // "--window=" counts as having a value, though an empty one, so the next argument is left
        // alone and the handler refuses the empty text.
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error = "option '" + option + "' needs a value (see --help)";
                return false;
            }
            // Takes the next argument whatever it looks like, so "--script --mute" names a file
            // "--mute". Advancing `i` keeps the loop from reading it again as an option.
            value = argv[++i];
        }
        if (!handler->second(value)) {
            error = "bad value '" + value + "' for option '" + option + "'" +
                    (option == "--server" ? ": https, or http to 127.0.0.1, ::1 or localhost"
                                          : " (see --help)");
            return false;
        }
    }
    return true;
}
