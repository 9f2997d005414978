// Feeds arbitrary bytes to the input-script reader. Any crash or sanitizer report, or an
// accepted step outside its stated bounds, is a finding.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "host/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = !fuzz::quietSandbox().empty();
    (void)ready;
    if (size > InputScript::MAX_BYTES) {
        return 0;
    }
    InputScript script;
    std::string error;
    if (!InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), script,
                            error)) {
        return 0;
    }
    for (const InputScript::Step& step : script.steps()) {
        const bool bounded = std::isfinite(step.x) && std::isfinite(step.y) &&
                             std::isfinite(step.notches) && step.seconds >= 0 &&
                             step.seconds <= InputScript::MAX_WAIT_SECONDS;
        if (!bounded || (step.kind == InputScript::Step::Kind::KEY && step.key == 0)) {
            std::abort();
        }
    }
    return 0;
}
