#include "host/HostOptions.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

#include "base/QXClock.h"

namespace {

constexpr int kMaxWindowSide = 16384;

bool parseInt(const std::string& text, long long low, long long high, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= low && out <= high;
}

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

bool isServerUrl(const std::string& text) {
    for (const char* scheme : {"https://", "http://"}) {
        const std::size_t length = std::strlen(scheme);
        if (text.compare(0, length, scheme) == 0 && text.size() > length) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string HostOptions::usage() {
    return "usage: wordloom [options]\n"
           "\n"
           "  --headless          run without a window (no display needed)\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed the game's random numbers\n"
           "  --now TIME          fix the clock at local time YYYY-MM-DDTHH:MM\n"
           "  --data-dir DIR      keep saved data and logs in DIR\n"
           "                      (default $XDG_DATA_HOME/wordloom or ~/.local/share/wordloom)\n"
           "  --window WxH        window size in pixels, e.g. 540x960\n"
           "  --fullscreen        start fullscreen (F11 toggles)\n"
           "  --mute              no music or sound effects\n"
           "  --script FILE       play the input script FILE (touches and keys at design\n"
           "                      points, waits, screenshots)\n"
           "  --screenshot PATH   write the last frame as a PNG image at PATH\n"
           "  --server URL        game server address (https; http only for this machine)\n"
           "  --log-level LEVEL   debug, info, warn or error (default info)\n"
           "  --store-answer A    the simulated store's answer to purchases: verified\n"
           "                      (default), failed or cancelled\n"
           "  --store-replay      the store reports each completed purchase twice\n"
           "  --dump-store        print the saved player records of the data directory as\n"
           "                      JSON and exit\n"
           "  --help              show this text\n"
           "\n"
           "Keys in a puzzle: type letters to link them on the tray, Backspace unlinks the\n"
           "last one, Enter submits the word, Space shuffles, Tab buys a hint, Esc pauses.\n"
           "On dialogs Enter presses the default button and Esc closes. F11 toggles\n"
           "fullscreen.\n";
}

bool HostOptions::parse(int argc, const char* const* argv, HostOptions& out, std::string& error) {
    out = HostOptions();
    using Handler = std::function<bool(const std::string&)>;
    long long number = 0;
    // Options taking a value, each with the check its value must pass.
    const std::map<std::string, Handler> valued = {
        {"--frames",
         [&](const std::string& v) {
             if (!parseInt(v, 1, 1000000000, number))
                 return false;
             out.frames = static_cast<int>(number);
             return true;
         }},
        {"--seed",
         [&](const std::string& v) {
             std::uint64_t seed = 0;
             auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
             if (ec != std::errc() || ptr != v.data() + v.size())
                 return false;
             out.seed = seed;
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
        {"--server",
         [&](const std::string& v) {
             out.server = v;
             return isServerUrl(v);
         }},
        {"--log-level", [&](const std::string& v) { return parseLogLevel(v, out.logLevel); }},
        {"--store-answer",
         [&](const std::string& v) {
             out.storeAnswer = v;
             return v == "verified" || v == "failed" || v == "cancelled";
         }},
    };
    const std::map<std::string, bool*> flags = {{"--help", &out.help},
                                                {"--headless", &out.headless},
                                                {"--fullscreen", &out.fullscreen},
                                                {"--mute", &out.mute},
                                                {"--store-replay", &out.storeReplay},
                                                {"--dump-store", &out.dumpStore}};
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        std::string value;
        bool inlineValue = false;
        if (const std::size_t eq = option.find('=');
            option.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = option.substr(eq + 1);
            option = option.substr(0, eq);
            inlineValue = true;
        }
        if (auto flag = flags.find(option); flag != flags.end() && !inlineValue) {
            *flag->second = true;
            continue;
        }
        auto handler = valued.find(option);
        if (handler == valued.end()) {
            error = "unknown option '" + std::string(argv[i]) + "' (see --help)";
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error = "option '" + option + "' needs a value (see --help)";
                return false;
            }
            value = argv[++i];
        }
        if (!handler->second(value)) {
            error = "bad value '" + value + "' for option '" + option + "' (see --help)";
            return false;
        }
    }
    return true;
}

std::string HostOptions::resolvedDataDir() const {
    if (!dataDir.empty()) {
        return dataDir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/wordloom";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && home[0] != '\0' ? home : ".") + "/.local/share/wordloom";
}
