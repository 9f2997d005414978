#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "base/GameRuntime.h"
#include "common/CommonLogic.h"
#include "common/LocalStorageLogic.h"
#include "common/LogLogic.h"
#include "engine/services/Files.h"
#include "game/RegularRunningPuzzle.h"
#include "store/ClientStoreData.h"
#include "store/LastPuzzleData.h"
#include "store/UserData.h"

namespace {

// A shipped level with many words (9 target words, 167 extra words), so the saved state
// grows to its largest size during a run.
constexpr int kLevel = 2623;

void startRuntimeOnTheShippedGame() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("wordloom-bench-puzzle-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
    eg::Files::instance().setWritablePath(dir.string());
    AppConfig::loadSettings(WORDLOOM_RESOURCE_DIR "/settings.json");
    LogLogic::shared().setConsoleLevel(LogLogic::ERROR);
    GameRuntime::GetInstance();
}

// The player is at kLevel with nothing found yet; the puzzle is started on it.
std::shared_ptr<RegularRunningPuzzle> startFreshLevel() {
    std::shared_ptr<ClientStoreData> store = GameRuntime::GetInstance()->getClientStoreData();
    store->getLastPuzzleData()->reset();
    std::shared_ptr<UserData> user = store->getUserData();
    Json::Value value = user->toJSON();
    value["level"] = kLevel;
    user->parse(value);
    user->save();
    std::shared_ptr<RegularRunningPuzzle> puzzle = RegularRunningPuzzle::create();
    puzzle->start(kLevel);
    return puzzle;
}

// Swipes every word of the level but its last target word (which would end the level), one
// timed checkWord each: judging, recording, and the committed saves that follow (the puzzle
// state, and for an extra word the jar counter). Reports the median, the 99th and 99.9th
// percentiles and the maximum in microseconds, over 10,000 consecutive words: enough commits
// for the write-ahead log to pass its checkpoint size several times.
void BM_CheckWordAndSave(benchmark::State& state, bool extraWords) {
    startRuntimeOnTheShippedGame();
    std::shared_ptr<RegularRunningPuzzle> puzzle = startFreshLevel();
    std::vector<std::string> words =
        extraWords ? puzzle->getExtraWords() : puzzle->getTargetWords();
    if (!extraWords) {
        words.pop_back();
    }
    std::vector<double> micros;
    micros.reserve(1 << 16);
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == words.size()) {
            state.PauseTiming();
            puzzle = startFreshLevel();
            next = 0;
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        const RunningPuzzle::CheckWordResult verdict = puzzle->checkWord(words[next++]);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(verdict);
        micros.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["p999_us"] = micros[micros.size() * 999 / 1000];
    state.counters["max_us"] = micros.back();
}

BENCHMARK_CAPTURE(BM_CheckWordAndSave, TargetWord, false)->Iterations(10000);
BENCHMARK_CAPTURE(BM_CheckWordAndSave, ExtraWord, true)->Iterations(10000);

}  // namespace
