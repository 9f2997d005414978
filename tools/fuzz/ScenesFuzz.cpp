// Feeds arbitrary bytes to the scene-file parser. A refusal is a SceneFileError naming the place;
// any other exception, crash or sanitizer report is a finding.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/scenefile/SceneClassRegistry.h"
#include "engine/scenefile/SceneFileError.h"
#include "engine/scenefile/SceneFileParser.h"

namespace {

// Any class that is not built in is a registered game class: layers by their name, plain
// nodes otherwise, so that documents reach the checks behind the class lookup.
std::optional<eg::SceneFileFactory::Kind> lookup(const std::string& className) {
    if (className.empty() || eg::SceneClassRegistry::isBuiltIn(className)) {
        return std::nullopt;
    }
    return className.ends_with("Layer") ? eg::SceneFileFactory::Kind::LAYER
                                        : eg::SceneFileFactory::Kind::NODE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = !fuzz::quietSandbox().empty();
    (void)ready;
    if (size > fuzz::kMaxInputBytes) {
        return 0;
    }
    const eg::SceneFileParser parser("fuzz.ccbi", lookup);
    try {
        const eg::SceneFileDocument document =
            parser.parse(std::string_view(reinterpret_cast<const char*>(data), size));
        volatile std::size_t sink = document.timelines.size();
        (void)sink;
    } catch (const eg::SceneFileError&) {
        // refused with a reason: the expected outcome for most inputs
    }
    return 0;
}
