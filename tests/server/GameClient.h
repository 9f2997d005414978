#pragma once

#include <json/json.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "common/CompactJson.h"

// The text of a file, or "<none>" when there is none.
inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<none>";
}

// The game binary, headless, pointed at a server, in a data directory of its own.
class GameClient {
public:
    // The fixed local time every session starts at.
    static constexpr const char* kNow = "2026-01-02T10:00";

    explicit GameClient(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("wordloom-client-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~GameClient() { std::filesystem::remove_all(dir_); }

    // Plays `script` to its end with the options `extra` added; the exit status (-1 when it
    // had to be stopped).
    int play(const std::string& serverUrl, const std::string& script,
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
                                         kNow,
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
    std::filesystem::path data() const { return dir_ / "data"; }
    std::string log() const { return readText(dir_ / "game.log"); }
    std::string player() const {
        std::string id = readText(data() / "install_id");
        id.erase(id.find_last_not_of(" \n") + 1);
        return id;
    }
    std::string synced(const std::string& name) const {
        return readText(data() / "dynamic" / name);
    }
    // The records the game saved locally, from `wordloom --dump-store`.
    Json::Value store() const {
        ChildProcess dump(
            {WORDLOOM_BIN_DIR "/wordloom", "--dump-store", "--data-dir", data().string()},
            (dir_ / "dump.log").string());
        Json::Value value;
        CompactJson::parse(dump.readAll(), value);
        return dump.wait(std::chrono::seconds(30)) == 0 ? value : Json::Value();
    }

private:
    std::filesystem::path dir_;
};
