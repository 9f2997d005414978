// Feeds arbitrary bytes to the PNG decoder. Any crash, sanitizer report, leak, or an image
// larger than the texture limit is a finding.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = !fuzz::quietSandbox().empty();
    (void)ready;
    if (size > fuzz::kMaxInputBytes) {
        return 0;
    }
    eg::Image image;
    if (image.decodePng(std::vector<std::uint8_t>(data, data + size))) {
        if (image.width() > eg::Image::MAX_SIDE || image.height() > eg::Image::MAX_SIDE ||
            image.empty()) {
            std::abort();
        }
        volatile std::uint8_t corner = image.pixel(image.width() - 1, image.height() - 1)[3];
        (void)corner;
    }
    return 0;
}
