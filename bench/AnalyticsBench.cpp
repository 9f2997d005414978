// What the analytics trackers cost the game's main thread per event, on the desktop's real
// path: the event bus, the trackers and the analytics log, which gathers lines in memory and
// writes them a block at a time (the writes fall inside the timed events). A level-up reaches
// all four outside services (five lines); an extra word found on a swipe reaches a tracker
// that reports nothing; the level-up again with analytics turned off. Median, 99th
// percentile and maximum in microseconds over 20,000 events.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "common/LogLogic.h"
#include "engine/services/Files.h"
#include "host/DesktopHost.h"
#include "store/ClientStoreData.h"
#include "store/SettingData.h"

namespace {

const std::filesystem::path& dataDir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("wordloom-bench-analytics-" + std::to_string(::getpid()));
    return dir;
}

void startRuntime() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    std::filesystem::remove_all(dataDir());
    std::filesystem::create_directories(dataDir());
    eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
    eg::Files::instance().setWritablePath(dataDir().string());
    AppConfig::loadSettings(WORDLOOM_RESOURCE_DIR "/settings.json");
    LogLogic::shared().setConsoleLevel(LogLogic::ERROR);
    GameRuntime::GetInstance();
}

void BM_AnalyticsEvent(benchmark::State& state, GameEvent::Type id, bool analyticsOn) {
    startRuntime();
    DesktopHost::Options options;
    options.dataDir = dataDir().string();
    options.openUrls = false;
    options.showPlaceholder = false;
    DesktopHost host(options);
    OrvHost::Install(&host);
    std::shared_ptr<SettingData> settings =
        GameRuntime::GetInstance()->getClientStoreData()->getSettingData();
    settings->setAnalytics(analyticsOn);
    ParamGameEvent event(id);
    event.strs = {"word"};
    std::vector<double> micros;
    micros.reserve(1 << 15);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        GameEvent::dispatch(event);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        micros.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
    }
    OrvHost::Install(nullptr);
    settings->setAnalytics(true);
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}

BENCHMARK_CAPTURE(BM_AnalyticsEvent, LevelUp, GameEvent::GE_LEVEL_UP, true)->Iterations(20000);
BENCHMARK_CAPTURE(BM_AnalyticsEvent, ExtraWordFound, GameEvent::GE_EXTRA_WORD_FOUND, true)
    ->Iterations(20000);
BENCHMARK_CAPTURE(BM_AnalyticsEvent, LevelUpAnalyticsOff, GameEvent::GE_LEVEL_UP, false)
    ->Iterations(20000);

}  // namespace
