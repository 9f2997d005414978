// Saving the daily challenge's records after a long time of play: 1,000 days, each played
// through its five levels with a few words found per level, then one more day in progress.
// A save at a found word (the day's puzzle state) and a save at a cleared level (the days'
// progress) are timed one by one; reports the median, 99th percentile and maximum in
// microseconds and the stored size in bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "common/CommonLogic.h"
#include "common/LocalStorageLogic.h"
#include "common/LogLogic.h"
#include "engine/services/Files.h"
#include "store/ClientStoreData.h"
#include "store/DCLastPuzzleDatas.h"
#include "store/DailyChallengeData.h"
#include "store/LastPuzzleData.h"

namespace {

constexpr int kDays = 1000;
constexpr int kLevelsPerDay = 5;
const std::vector<std::string> kWords = {"LOOM", "WOOL", "MOLD", "WORLD", "LOW", "OWL"};

// "%4d%02d%02d" of the n-th day from 2024-01-01 (months of 28 days are enough here).
std::string dayText(int n) {
    const int year = 2024 + n / (12 * 28);
    const int month = 1 + n / 28 % 12;
    const int day = 1 + n % 28;
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return text;
}

std::shared_ptr<LastPuzzleData> stateWith(int level, std::size_t words) {
    return LastPuzzleData::createEntry(
        level, std::vector<std::string>(kWords.begin(), kWords.begin() + words), 0);
}

std::shared_ptr<ClientStoreData> storeAfterManyDays() {
    static const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                             ("wordloom-bench-daily-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    eg::Files::instance().setWritablePath(dir.string());
    AppConfig::SECURITY_STORAGE_KEY = "bench-storage-key";
    LogLogic::shared().setConsoleLevel(LogLogic::ERROR);
    CommonLogic::getInstance()->getLocalStorageLogic()->clear();
    auto store = ClientStoreData::create();
    for (int day = 0; day < kDays; ++day) {
        const std::string date = dayText(day);
        for (int level = 1; level <= kLevelsPerDay; ++level) {
            store->getDailyChallengeData()->setLevel(date, level);
            for (std::size_t words = 1; words <= 3; ++words) {
                store->getDCLastPuzzleDatas()->setPuzzleData(date, stateWith(level, words));
            }
        }
        store->getDailyChallengeData()->setLevel(date, kLevelsPerDay + 1);
    }
    return store;
}

std::size_t storedSize(const std::string& key) {
    std::string value;
    CommonLogic::getInstance()->getLocalStorageLogic()->getValue(key, value);
    return value.size();
}

void report(benchmark::State& state, std::vector<double>& micros, const std::string& key) {
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
    state.counters["stored_bytes"] = static_cast<double>(storedSize(key));
}

template <typename Save>
double microsOf(Save save) {
    const auto start = std::chrono::steady_clock::now();
    save();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

// A word found on the day in progress: its puzzle state is saved.
void BM_DailyWordSaveAfterManyDays(benchmark::State& state) {
    std::shared_ptr<ClientStoreData> store = storeAfterManyDays();
    const std::string today = dayText(kDays);
    store->getDailyChallengeData()->setLevel(today, 1);
    std::vector<double> micros;
    std::size_t words = 0;
    for (auto _ : state) {
        words = words % kWords.size() + 1;
        const auto entry = stateWith(1, words);
        micros.push_back(
            microsOf([&] { store->getDCLastPuzzleDatas()->setPuzzleData(today, entry); }));
    }
    report(state, micros, "DCLastPuzzleDatas");
}
BENCHMARK(BM_DailyWordSaveAfterManyDays)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// A level of the day cleared: the days' progress is saved.
void BM_DailyLevelSaveAfterManyDays(benchmark::State& state) {
    std::shared_ptr<ClientStoreData> store = storeAfterManyDays();
    const std::string today = dayText(kDays);
    std::vector<double> micros;
    int level = 0;
    for (auto _ : state) {
        level = level % kLevelsPerDay + 1;
        micros.push_back(microsOf([&] { store->getDailyChallengeData()->setLevel(today, level); }));
    }
    report(state, micros, "DailyChallengeData");
}
BENCHMARK(BM_DailyLevelSaveAfterManyDays)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
