#pragma once

#include <json/json.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "common/CompactJson.h"

namespace gameclient {

namespace fs = std::filesystem;

inline std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<none>";
}

// The game binary, headless, pointed at a server, in a data directory of its own (the end-to-end
// tests against the real server).
class GameClient {
public:
    explicit GameClient(const std::string& name)
        : dir_(fs::temp_directory_path() /
               ("wordloom-client-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~GameClient() { fs::remove_all(dir_); }

    // Plays `script` to its end at local time `now`, with the options `extra` added; the exit
    // status (-1 when it had to be stopped).
    int play(const std::string& serverUrl, const std::string& script,
             const std::string& now = "2026-01-02T10:00",
             const std::vector<std::string>& extra = {}) {
        std::ofstream(dir_ / "script.txt") << script;
        // The console at INFO, so the log read below has the game's progress lines.
        std::vector<std::string> args = {WORDLOOM_BIN_DIR "/wordloom",
                                         "--headless",
                                         "--log-level",
                                         "info",
                                         "--mute",
                                         "--seed",
                                         "3",
                                         "--now",
                                         now,
                                         "--data-dir",
                                         data().string(),
                                         "--server",
                                         serverUrl,
                                         "--script",
                                         (dir_ / "script.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        ChildProcess game(args, (dir_ / "game.log").string());
        return game.wait(std::chrono::seconds(60));
    }
    // The game's data directory.
    fs::path data() const { return dir_ / "data"; }
    // Makes this a new install on the device of `player`: the same player id, no records.
    void installBeside(const std::string& player) {
        fs::create_directories(dir_ / "data");
        std::ofstream(dir_ / "data/install_id") << player << "\n";
    }
    std::string log() const { return readText(dir_ / "game.log"); }
    std::string player() const {
        std::string id = readText(dir_ / "data/install_id");
        id.erase(id.find_last_not_of(" \n") + 1);
        return id;
    }
    std::string synced(const std::string& name) const {
        return readText(dir_ / "data/dynamic" / name);
    }
    // The records the game saved locally, from `wordloom --dump-store`.
    Json::Value store() const {
        ChildProcess dump(
            {WORDLOOM_BIN_DIR "/wordloom", "--dump-store", "--data-dir", (dir_ / "data").string()},
            (dir_ / "dump.log").string());
        Json::Value value;
        CompactJson::parse(dump.readAll(), value);
        return dump.wait(std::chrono::seconds(30)) == 0 ? value : Json::Value();
    }

private:
    fs::path dir_;
};

// Level 1 typed in as a player plays it: the host's level-play script without its "quit".
inline std::string levelOneScript() {
    std::istringstream lines(readText(WORDLOOM_SOURCE_DIR "/tests/data/host/play_level_1.txt"));
    std::string script;
    for (std::string line; std::getline(lines, line);) {
        if (line != "quit") {
            script += line + "\n";
        }
    }
    return script;
}

}  // namespace gameclient
