/*
 * Starts the server binary as a child process in a folder of its own and gives tests the means to
 * reach it: a port for HTTP, fault orders, the log text and a dump of a player's stored records.
 * The constructor blocks until the child prints its first line, and the port parsed from that line
 * decides ready(), so a test checks ready() before it sends anything. dump() starts a second
 * process on the same database address, so it shows what has reached the database, not what the
 * running server holds in memory.
 */
#pragma once

#include <httplib.h>
#include <json/json.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "common/CompactJson.h"

// The real wordloom-server for a test: a private SQLite database (or the given database
// address) in a fresh folder, test hooks on, listening on a free loopback port.
class LocalServer {
public:
    // The folder is named after `name` and the process id, and leftovers are deleted first, so two
    // objects alive at once in one process need different names.
    explicit LocalServer(const std::string& name, std::vector<std::string> extra = {},
                         std::string db = "")
        : dir_(std::filesystem::temp_directory_path() /
               ("wordloom-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "resources");
        // A given address points outside dir_, so its data outlives this object and a later server
        // can open it.
        db_ = db.empty() ? "sqlite:" + (dir_ / "server.db").string() : db;
        std::vector<std::string> args = {binary(),      "--port",      "0",         "--db",
                                         db_,           "--resources", resources(), "--test-hooks",
                                         "--log-level", "debug"};
        args.insert(args.end(), extra.begin(), extra.end());
        process_ = std::make_unique<ChildProcess>(args, (dir_ / "server.log").string());
        const std::string first = process_->readLine();
        const std::string prefix = "listening on 127.0.0.1:";
        if (first.rfind(prefix, 0) == 0) {
            port_ = std::stoi(first.substr(prefix.size()));
        }
    }
    ~LocalServer() {
        // The child writes its log and default database inside dir_, so it goes before the folder
        // does.
        process_.reset();
        std::filesystem::remove_all(dir_);
    }

    static std::string binary() { return WORDLOOM_BIN_DIR "/wordloom-server"; }

    bool ready() const { return port_ > 0; }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string resources() const { return (dir_ / "resources").string(); }
    std::string log() const {
        std::ifstream in(dir_ / "server.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    ChildProcess& process() { return *process_; }

    // Orders a test fault; true when the server took it.
    bool order(const std::string& faultJson) const {
        httplib::Client client("127.0.0.1", port_);
        auto result = client.Post("/admin/fault", faultJson, "application/json");
        return result && result->status == 200;
    }
    // What the server holds for a player, from `wordloom-server --dump`.
    Json::Value dump(const std::string& player) const {
        ChildProcess dumper({binary(), "--db", db_, "--dump", player},
                            (dir_ / "dump.log").string());
        const std::string text = dumper.readAll();
        Json::Value value;
        if (dumper.wait(std::chrono::seconds(10)) != 0 || !CompactJson::parse(text, value)) {
            return Json::Value();
        }
        return value;
    }

private:
    std::filesystem::path dir_;
    std::string db_;
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
};
