// Loopback load on the game server: 200 simulated players at once, each sending 50 saves one
// after another (as the game does: one request in flight), against the real wordloom-server
// on a SQLite file and on a private PostgreSQL cluster. Prints throughput and the p50/p99
// latency of a save, then checks every player's data: the last record and every server-log
// record present, in the order sent.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "ClientEnvelope.h"
#include "PostgresCluster.h"
#include "network/ServerMessage.h"
#include "server/Storage.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// One thread and one client per player, so this is also the number of requests that can be in
// flight together.
constexpr int kPlayers = 200;
// countBadPlayers spells out save 49 as the last odd one, so a new value here needs a matching
// change there.
constexpr int kSavesEach = 50;

std::string playerId(int player) {
    return "load-player-" + std::to_string(player);
}

// Save n of a player: odd n the player's record, even n a server-log record.
std::string saveBody(const std::string& key, int player, int n) {
    // JsonCpp writes members in key order, so the compact form for n = 2 is
    // {"cash":102,"level":2}; countBadPlayers relies on level coming last, directly before the
    // closing brace.
    Json::Value value;
    value["level"] = n;
    value["cash"] = 100 + n;
    return client_envelope::sealed(
        key, playerId(player), client_envelope::save(n % 2 == 1 ? "UserData" : "A_Level", value));
}

struct Result {
    double seconds = 0;
    std::vector<double> latenciesMs;
    int failures = 0;
    std::string firstFailure;
};

// Runs one thread per player and merges their measurements. The clock starts before the threads
// are created and stops after the last join, so the total also covers thread start-up and the
// sealing of the bodies.
Result drive(int port, const std::string& key) {
    Result result;
    std::mutex mutex;
    std::atomic<int> failures{0};
    std::vector<std::thread> players;
    const auto start = Clock::now();
    for (int player = 0; player < kPlayers; ++player) {
        players.emplace_back([&, player] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(10, 0);
            // Collected without the lock and merged once at the end, so storing a latency never
            // waits for another player.
            std::vector<double> mine;
            for (int n = 1; n <= kSavesEach; ++n) {
                const std::string body = saveBody(key, player, n);
                // The body is sealed before this point, so the latency covers just the request and
                // its answer.
                const auto sent = Clock::now();
                auto answer = client.Post("/save", body, "text/plain; charset=utf-8");
                mine.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                Json::Value reply;
                // The order matters: the answer must exist before its body is read, and the body
                // must open before reply is searched for an error code.
                if (!answer || !ServerMessage::open(key, answer->body, reply) ||
                    reply.isMember("errCode")) {
                    ++failures;
                    std::lock_guard<std::mutex> lock(mutex);
                    result.firstFailure = !answer ? httplib::to_string(answer.error())
                                                  : "answer " + std::to_string(answer->status) +
                                                        " " + reply["errMsg"].asString();
                }
            }
            std::lock_guard<std::mutex> lock(mutex);
            result.latenciesMs.insert(result.latenciesMs.end(), mine.begin(), mine.end());
        });
    }
    // The threads hold references to result, mutex and failures, so they must all end before those
    // are read or go out of scope.
    for (auto& player : players) {
        player.join();
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.failures = failures;
    return result;
}

// Every player's last record is save 49 and its logs are saves 2, 4, ..., 50 in order.
int countBadPlayers(const std::string& db) {
    std::string error;
    const auto storage = Storage::open(db, error);
    if (!storage) {
        std::fprintf(stderr, "cannot open %s: %s\n", db.c_str(), error.c_str());
        return kPlayers;
    }
    int bad = 0;
    for (int player = 0; player < kPlayers; ++player) {
        Storage::PlayerRecords records;
        bool ok = storage->loadPlayer(playerId(player), records) && records.userData &&
                  records.userData->find("\"level\":49") != std::string::npos &&
                  records.logs.size() == kSavesEach / 2;
        for (std::size_t n = 0; ok && n < records.logs.size(); ++n) {
            // Entry n = 0 must be save 2 and n = 24 save 50. The closing brace keeps "level":2
            // from matching "level":20.
            ok = records.logs[n].second.find("\"level\":" + std::to_string(2 * (n + 1)) + "}") !=
                 std::string::npos;
        }
        bad += ok ? 0 : 1;
    }
    return bad;
}

// Sorts its own copy and picks the value at index p × size: with 10000 values p = 0.50 gives index
// 5000. The clamp keeps p = 1 inside the array, and no values give 0.
double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values.empty()
               ? 0
               : values[std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()))];
}

bool run(const char* name, const std::string& db) {
    const std::string log = (fs::temp_directory_path() / "wordloom-load-server.log").string();
    ChildProcess server(
        {WORDLOOM_BIN_DIR "/wordloom-server", "--port", "0", "--db", db, "--log-level", "warn"},
        log);
    const std::string first = server.readLine();
    if (first.rfind("listening on 127.0.0.1:", 0) != 0) {
        std::fprintf(stderr, "%s: the server did not start (see %s)\n", name, log.c_str());
        return false;
    }
    const Result result =
        drive(std::stoi(first.substr(first.rfind(':') + 1)), client_envelope::gameNetworkKey());
    const int bad = countBadPlayers(db);
    std::printf(
        "%-10s %d players x %d saves: %.0f saves/s, p50 %.2f ms, p99 %.2f ms, "
        "%d failed requests, %d players with lost or reordered records\n",
        name, kPlayers, kSavesEach, result.latenciesMs.size() / result.seconds,
        percentile(result.latenciesMs, 0.50), percentile(result.latenciesMs, 0.99), result.failures,
        bad);
    if (result.failures > 0) {
        std::printf("%-10s a failed request: %s\n", name, result.firstFailure.c_str());
    }
    return result.failures == 0 && bad == 0;
}

}  // namespace

int main() {
    const fs::path dir =
        fs::temp_directory_path() / ("wordloom-load-" + std::to_string(::getpid()));
    // A leftover directory from an earlier process with the same id could bring old log records,
    // and the check expects exactly 25 per player.
    fs::remove_all(dir);
    fs::create_directories(dir);
    bool ok = run("sqlite", "sqlite:" + (dir / "server.db").string());
    {
        PostgresCluster cluster(/*durable=*/true);
        // run stands before ok so that PostgreSQL is still measured after a failed SQLite run.
        ok = cluster.ready() ? run("postgresql", cluster.url()) && ok : false;
        if (!cluster.ready()) {
            std::fprintf(stderr, "postgresql: could not start a private cluster\n");
        }
    }
    fs::remove_all(dir);
    return ok ? 0 : 1;
}
