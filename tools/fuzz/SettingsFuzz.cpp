// Feeds arbitrary bytes to the settings-file reader (through a file, as the game reads it).
// Any crash, exception or sanitizer report is a finding, and so is an accepted file that
// leaves the storage key empty.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "base/AppConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::quietSandbox() + "/settings.json";
    if (size > AppConfig::MAX_SETTINGS_BYTES + 1) {
        return 0;
    }
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (AppConfig::loadSettings(path) && AppConfig::SECURITY_STORAGE_KEY.empty()) {
        std::abort();
    }
    return 0;
}
