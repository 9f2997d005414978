// Loading the whole table catalogue against deciphering the same table files alone. The
// ratio (load ÷ decipher, counter "ratio" of BM_CatalogueLoadRatio) is the cost of turning
// deciphered tables into rows; the budget is 1.2. BM_CatalogueFirstLoad and
// BM_CatalogueFirstDecipher time one cold pass each, for a script that runs each in fresh
// processes. BM_LevelTableScaling loads a level table ten times the shipped one against the
// shipped one, in both table forms, each read from its file as the game reads one: the load
// should grow with the size (counter "growth").
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "BinaryTable.h"
#include "base/AppConfig.h"
#include "common/SecurityLogic.h"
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
        CDataTable::DecipherFile(FileHelp::fullPathForReading(entry.path), plain);
        bytes += plain.size();
    }
    return bytes;
}

// One reload of the catalogue (the shared manager's first use would load it once more), with
// every table read once: the puzzle tables enter the registry only when first read. The
// registry's step of the frames after the start comes first, as in the game: it starts the
// preparation of the daily puzzles' table, which the start itself leaves for later.
void loadCatalogue() {
    static TableManager manager;
    manager.reload();
    Singleton<CTableSystem>::GetInstancePtr()->RunPendingLoads();
    for (const TableManager::TablePath& entry : TableManager::s_allTablePath) {
        benchmark::DoNotOptimize(Singleton<CTableSystem>::GetInstancePtr()->GetTableById(entry.id));
    }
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

// One pass, the first of its process: run each in a fresh process for cold figures.
void BM_CatalogueFirstLoad(benchmark::State& state) {
    useShippedTables();
    for (auto _ : state) {
        loadCatalogue();
    }
}
BENCHMARK(BM_CatalogueFirstLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CatalogueFirstDecipher(benchmark::State& state) {
    useShippedTables();
    for (auto _ : state) {
        benchmark::DoNotOptimize(decipherCatalogue());
    }
}
BENCHMARK(BM_CatalogueFirstDecipher)->Iterations(1)->Unit(benchmark::kMillisecond);

// The shipped level table as table text, repeated `copies` times with fresh ids and texts
// (every copy's words carry a mark of the copy, so the string pool grows like a real table's).
std::string levelTableText(int copies) {
    useShippedTables();
    CDataTable shipped("level", nullptr);
    shipped.OpenFromTXT(TableManager::s_allTablePath[TableManager::LEVEL].path);
    const std::string text = BinaryTable::toText(shipped);
    const std::size_t header = text.find("\n-\n-\n-\n") + 7;
    std::string out = text.substr(0, header);
    const int rows = shipped.GetRowCount();
    for (int copy = 0; copy < copies; ++copy) {
        for (int row = 0; row < rows; ++row) {
            const FIELD* line = shipped.GetLineByLineNo(static_cast<unsigned>(row));
            out += std::to_string(line[0].iValue + copy * rows) + "\t\t" +
                   std::to_string(line[2].iValue);
            for (int col : {3, 4}) {
                out += "\t";
                out += line[col].pString;
                out += "," + std::string(1, static_cast<char>('a' + copy));
            }
            out += "\n";
        }
    }
    return out;
}

// The enciphered file content of a table, as text or in the binary form.
std::string tableFile(const std::string& text, bool binary) {
    std::string plain = text;
    if (binary) {
        CDataTable table("level", nullptr);
        table.InitFromMemory(text.data(), static_cast<int>(text.size()));
        plain = BinaryTable::write(table);
    }
    SecurityLogic cipher;
    cipher.setKey(AppConfig::SECURITY_TABLE_KEY);
    return cipher.encrypt(plain);
}

// `content` written to a file of its own in the temporary folder; its full path.
std::string writeTableFile(const std::string& content, const std::string& name) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("wordloom-bench-" + std::to_string(::getpid()) + "-" + name))
                                 .string();
    eg::Files::instance().writeStringToFile(content, path);
    return path;
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The wall-clock and processor time of one load.
struct LoadTime {
    double wall = 0;
    double cpu = 0;
};

// Reading, deciphering and loading one table file, as the game loads a file (all on this
// thread, so the thread's processor time is the load's).
LoadTime timeToLoad(const std::string& path) {
    const double cpuStart = threadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    {
        CDataTable table(path.c_str(), nullptr);
        table.Initial();
        benchmark::DoNotOptimize(table.GetRowCount());
    }
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            threadCpuSeconds() - cpuStart};
}

double medianGrowth(const std::vector<double>& large, const std::vector<double>& small) {
    return benchsupport::percentile(large, 0.5) / benchsupport::percentile(small, 0.5);
}

// Each iteration loads both files, the small one first in even iterations and the large one
// first in odd ones, so that neither always follows the other. "growth" is the median large
// load over the median small load (a preempted load moves a median little); "growth_cpu" is
// the same in the thread's processor time, which leaves out the time the scheduler gave to
// other programs (but not what they do to the shared caches). The fastest loads are no fair
// measure on a busy machine: a short load often runs undisturbed, a long one hardly ever.
void BM_LevelTableScaling(benchmark::State& state) {
    const bool binary = state.range(0) != 0;
    const std::string kind = binary ? "binary" : "text";
    const std::string smallFile = tableFile(levelTableText(1), binary);
    const std::string largeFile = tableFile(levelTableText(10), binary);
    const std::string small = writeTableFile(smallFile, kind + "-small.txt");
    const std::string large = writeTableFile(largeFile, kind + "-large.txt");
    std::vector<double> wall[2];
    std::vector<double> cpu[2];
    for (auto _ : state) {
        const bool smallFirst = wall[0].size() % 2 == 0;
        double iteration = 0;
        for (const bool isLarge : {!smallFirst, smallFirst}) {
            const LoadTime once = timeToLoad(isLarge ? large : small);
            wall[isLarge].push_back(once.wall);
            cpu[isLarge].push_back(once.cpu);
            iteration += once.wall;
        }
        state.SetIterationTime(iteration);
    }
    std::filesystem::remove(small);
    std::filesystem::remove(large);
    state.SetLabel(kind);
    state.counters["growth"] = medianGrowth(wall[1], wall[0]);
    state.counters["growth_cpu"] = medianGrowth(cpu[1], cpu[0]);
    state.counters["bytes_growth"] =
        static_cast<double>(largeFile.size()) / static_cast<double>(smallFile.size());
}
BENCHMARK(BM_LevelTableScaling)
    ->Arg(0)
    ->Arg(1)
    ->MinTime(2.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
