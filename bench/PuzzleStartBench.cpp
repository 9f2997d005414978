// Whole-process start-up: the desktop binary run headless from its launch until the first
// frame with the player's first level on the puzzle screen (every shipped table, the full
// level set), then its exit. Each iteration starts a fresh process on a fresh data directory,
// as a first launch is; the median and 99th percentile wall times are reported as counters in
// milliseconds. One frame is enough: the loading scene hands over within the first frame, and
// the game scene opens the level as it enters.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"

extern char** environ;

namespace {

constexpr const char* kFramesToFirstPuzzle = "1";

// Runs the binary with `args` (output discarded); false when it failed.
bool run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void BM_HeadlessStartToFirstPuzzleFrame(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "wordloom-start-bench";
    const std::string binary = WORDLOOM_BIN_DIR "/wordloom";
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!run({binary, "--headless", "--mute", "--frames", kFramesToFirstPuzzle, "--data-dir",
                  data.string()})) {
            state.SkipWithError("the game did not start");
            break;
        }
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::filesystem::remove_all(data);
    if (!ms.empty()) {
        state.counters["median_ms"] = benchsupport::percentile(ms, 0.5);
        state.counters["p99_ms"] = benchsupport::percentile(ms, 0.99);
    }
}
BENCHMARK(BM_HeadlessStartToFirstPuzzleFrame)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
