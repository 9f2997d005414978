// Reading the scene files a headless start reads before its first frame (loading picture,
// letter tile, puzzle screen and its items, dialog furniture): the JSON text alone, and the
// whole load into checked documents. The JSON text is read both with the general JSON value
// (settings, stored records) and with the tree the scene-file parser reads it into.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/JsonText.h"
#include "engine/core/JsonTree.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/services/Files.h"
#include "view/common/CCBRegister.h"

namespace {

constexpr std::array<const char*, 14> kStartFiles = {
    "ccbs/loading.ccbi",
    "ccbs/items/char.ccbi",
    "ccbs/puzzle_layer.ccbi",
    "ccbs/items/extra_word_node.ccbi",
    "ccbs/items/hint_node.ccbi",
    "ccbs/items/user_cash_node.ccbi",
    "ccbs/items/puzzle_dc_progress_node.ccbi",
    "ccbs/items/puzzle_good.ccbi",
    "ccbs/items/puzzle_great.ccbi",
    "ccbs/waiting_layer.ccbi",
    "ccbs/tip_layer.ccbi",
    "ccbs/items/puzzle_excellent.ccbi",
    "ccbs/items/puzzle_amazing.ccbi",
    "ccbs/items/puzzle_awesome.ccbi",
};

struct StartFiles {
    std::vector<std::string> bytes;
    std::size_t total = 0;
};

const StartFiles& startFiles() {
    static const StartFiles files = [] {
        eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
        eg::Files::instance().setSearchPaths({WORDLOOM_RESOURCE_DIR "/respub"});
        CCBRegister::registe();
        StartFiles read;
        for (const char* name : kStartFiles) {
            read.bytes.push_back(eg::Files::instance().getStringFromFile(name));
            read.total += read.bytes.back().size();
        }
        return read;
    }();
    return files;
}

void BM_StartSceneFilesJsonValue(benchmark::State& state) {
    const StartFiles& files = startFiles();
    for (auto _ : state) {
        for (const std::string& bytes : files.bytes) {
            Json::Value value;
            benchmark::DoNotOptimize(eg::JsonText::parse(bytes, value, nullptr, true));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.total));
}
BENCHMARK(BM_StartSceneFilesJsonValue)->Unit(benchmark::kMicrosecond);

void BM_StartSceneFilesJsonTree(benchmark::State& state) {
    const StartFiles& files = startFiles();
    for (auto _ : state) {
        for (const std::string& bytes : files.bytes) {
            eg::JsonTree tree;
            benchmark::DoNotOptimize(tree.parse(bytes));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.total));
}
BENCHMARK(BM_StartSceneFilesJsonTree)->Unit(benchmark::kMicrosecond);

void BM_StartSceneFilesLoad(benchmark::State& state) {
    const StartFiles& files = startFiles();
    for (auto _ : state) {
        for (std::size_t n = 0; n < files.bytes.size(); ++n) {
            eg::SceneFileReader reader;
            if (!reader.loadBytes(files.bytes[n], kStartFiles[n])) {
                state.SkipWithError(reader.error().c_str());
                return;
            }
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.total));
}
BENCHMARK(BM_StartSceneFilesLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
