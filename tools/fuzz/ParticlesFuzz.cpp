// Feeds arbitrary bytes to the particle-description reader (an XML property list), then
// decodes an embedded image the way the emitter would. Any crash, sanitizer report, leak or
// a particle count above the cap is a finding.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/effects/EmitterConfig.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = !fuzz::quietSandbox().empty();
    (void)ready;
    if (size > fuzz::kMaxInputBytes) {
        return 0;
    }
    eg::EmitterConfig config;
    std::string error;
    if (!eg::EmitterConfig::fromPlist(std::string(reinterpret_cast<const char*>(data), size),
                                      config, &error)) {
        return 0;
    }
    if (config.totalParticles < 0 || config.totalParticles > eg::EmitterConfig::MAX_PARTICLES ||
        config.textureImage.size() > eg::EmitterConfig::MAX_IMAGE_BYTES) {
        std::abort();
    }
    if (!config.textureImage.empty()) {
        eg::Image image;
        image.decodePng(config.textureImage);
    }
    return 0;
}
