#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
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

// This thread's processor time in microseconds and its context switches so far.
struct ThreadClock {
    double cpuMicros = 0;
    long waited = 0;     // voluntary switches: the thread blocked (a lock, the disk)
    long preempted = 0;  // involuntary switches: the scheduler gave its processor away

    static ThreadClock now() {
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return {static_cast<double>(cpu.tv_sec) * 1e6 + static_cast<double>(cpu.tv_nsec) / 1e3,
                usage.ru_nvcsw, usage.ru_nivcsw};
    }
};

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
// for the write-ahead log to pass its checkpoint size several times. To tell the work from the
// machine, it also reports the 99.9th percentile and maximum of the thread's own processor
// time per word, and of the words slower than a millisecond how many lost the processor to
// the scheduler (preempted) and how many blocked (waited).
void BM_CheckWordAndSave(benchmark::State& state, bool extraWords) {
    startRuntimeOnTheShippedGame();
    std::shared_ptr<RegularRunningPuzzle> puzzle = startFreshLevel();
    std::vector<std::string> words =
        extraWords ? puzzle->getExtraWords() : puzzle->getTargetWords();
    if (!extraWords) {
        words.pop_back();
    }
    std::vector<double> micros;
    std::vector<double> cpuMicros;
    micros.reserve(1 << 16);
    cpuMicros.reserve(1 << 16);
    int slow = 0;
    int slowPreempted = 0;
    int slowWaited = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == words.size()) {
            state.PauseTiming();
            puzzle = startFreshLevel();
            next = 0;
            state.ResumeTiming();
        }
        const ThreadClock before = ThreadClock::now();
        const auto start = std::chrono::steady_clock::now();
        const RunningPuzzle::CheckWordResult verdict = puzzle->checkWord(words[next++]);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        const ThreadClock after = ThreadClock::now();
        benchmark::DoNotOptimize(verdict);
        micros.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
        cpuMicros.push_back(after.cpuMicros - before.cpuMicros);
        if (micros.back() > 1000) {
            ++slow;
            slowPreempted += after.preempted > before.preempted ? 1 : 0;
            slowWaited += after.waited > before.waited ? 1 : 0;
        }
    }
    std::sort(micros.begin(), micros.end());
    std::sort(cpuMicros.begin(), cpuMicros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["p999_us"] = micros[micros.size() * 999 / 1000];
    state.counters["max_us"] = micros.back();
    state.counters["cpu_p999_us"] = cpuMicros[cpuMicros.size() * 999 / 1000];
    state.counters["cpu_max_us"] = cpuMicros.back();
    state.counters["over_1ms"] = slow;
    state.counters["over_1ms_preempted"] = slowPreempted;
    state.counters["over_1ms_waited"] = slowWaited;
}

BENCHMARK_CAPTURE(BM_CheckWordAndSave, TargetWord, false)->Iterations(10000);
BENCHMARK_CAPTURE(BM_CheckWordAndSave, ExtraWord, true)->Iterations(10000);

}  // namespace
