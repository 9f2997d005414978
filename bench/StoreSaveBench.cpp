#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "base/AppConfig.h"
#include "common/CommonLogic.h"
#include "common/LocalStorageLogic.h"
#include "common/LogLogic.h"
#include "engine/services/Files.h"
#include "store/StoreBase.h"

namespace {

// Shaped like the saved state of a puzzle in play: a level, the words found so far and a
// hint count; one more word per save, as when a word is accepted.
class PuzzleStateRecord : public StoreBase {
public:
    std::string getKey() const override { return "LastPuzzleData"; }
    Json::Value toJSON() const override {
        Json::Value value(Json::objectValue);
        value["level"] = 137;
        value["hintedCount"] = 1;
        Json::Value& words = value["foundWords"] = Json::Value(Json::arrayValue);
        for (const std::string& word : foundWords) {
            words.append(word);
        }
        return value;
    }
    void parse(const Json::Value&) override {}

    std::vector<std::string> foundWords;
};

void openStoreInTemporaryDirectory() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wordloom-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    eg::Files::instance().setWritablePath(dir.string());
    AppConfig::SECURITY_STORAGE_KEY = "bench-storage-key";
    LogLogic::shared().setConsoleLevel(LogLogic::ERROR);
    CommonLogic::getInstance()->getLocalStorageLogic()->clear();
}

// One record save with the store's durable settings: JSON, cipher, one committed REPLACE.
// Reports the median and 99th percentile of single saves in microseconds.
void BM_StoreSaveRecord(benchmark::State& state) {
    openStoreInTemporaryDirectory();
    const std::vector<std::string> words = {"LOOM", "WOOL", "MOLD", "WORLD", "LOW",  "OWL",
                                            "ROOM", "WORM", "MOOD", "DOOM",  "LORD", "WOLD"};
    PuzzleStateRecord record;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    std::size_t next = 0;
    for (auto _ : state) {
        if (record.foundWords.size() == words.size()) {
            record.foundWords.clear();
        }
        record.foundWords.push_back(words[next++ % words.size()]);
        auto start = std::chrono::steady_clock::now();
        record.save();
        auto elapsed = std::chrono::steady_clock::now() - start;
        micros.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["p999_us"] = micros[micros.size() * 999 / 1000];
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_StoreSaveRecord)->Iterations(20000);

}  // namespace
