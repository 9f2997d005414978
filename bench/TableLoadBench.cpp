// Loading the whole table catalogue against deciphering the same table files alone. The
// ratio (load ÷ decipher, counter "ratio" of BM_CatalogueLoadRatio) is the cost of turning
// plain table text into rows; the budget is 1.5.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "engine/services/Files.h"
#include "help/FileHelp.h"
#include "table/CTableSystem.h"
#include "table/TableManager.h"

namespace {

// The packaged tables of this build; an empty writable directory.
void useShippedTables() {
    static const bool ready = [] {
        AppConfig::loadSettings(WORDLOOM_RESOURCE_DIR "/settings.json");
        eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
        eg::Files::instance().setWritablePath(
            (std::filesystem::temp_directory_path() /
             ("wordloom-bench-tables-" + std::to_string(::getpid())))
                .string());
        return true;
    }();
    (void)ready;
}

// What loading does before parsing: read every file and decipher it.
std::size_t decipherCatalogue() {
    std::size_t bytes = 0;
    std::string plain;
    for (const TableManager::TablePath& entry : TableManager::s_allTablePath) {
        CDataTable::DecipherFileText(FileHelp::getStringFromFile(entry.path), plain);
        bytes += plain.size();
    }
    return bytes;
}

void loadCatalogue() {
    TableManager::getInstance()->reload();
}

double secondsOf(void (*work)()) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CatalogueDecipher(benchmark::State& state) {
    useShippedTables();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = decipherCatalogue();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_CatalogueDecipher)->Unit(benchmark::kMillisecond);

void BM_CatalogueLoad(benchmark::State& state) {
    useShippedTables();
    const std::size_t bytes = decipherCatalogue();
    for (auto _ : state) {
        loadCatalogue();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["levels"] =
        Singleton<CTableSystem>::GetInstancePtr()->GetTableById(TableManager::LEVEL)->GetRowCount();
}
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond);

// Both in alternation, so that both see the same machine state; reports load ÷ decipher.
void BM_CatalogueLoadRatio(benchmark::State& state) {
    useShippedTables();
    double load = 0;
    double decipher = 0;
    for (auto _ : state) {
        const double loadOnce = secondsOf(loadCatalogue);
        const double decipherOnce =
            secondsOf([] { benchmark::DoNotOptimize(decipherCatalogue()); });
        load += loadOnce;
        decipher += decipherOnce;
        state.SetIterationTime(loadOnce + decipherOnce);
    }
    state.counters["ratio"] = decipher > 0 ? load / decipher : 0;
}
BENCHMARK(BM_CatalogueLoadRatio)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
