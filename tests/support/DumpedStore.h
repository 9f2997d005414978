#pragma once

#include <json/json.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

// The player records the real binary's --dump-store prints for `dataDir`, read through the
// scratch file `dumpFile`; null when the dump fails or is not JSON.
inline Json::Value dumpedRecords(const std::string& dataDir, const std::string& dumpFile) {
    const std::string command = std::string(WORDLOOM_BIN_DIR) + "/wordloom --dump-store " +
                                "--data-dir " + dataDir + " > " + dumpFile + " 2>/dev/null";
    Json::Value records;
    Json::Reader reader;
    std::ifstream in;
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    in.open(dumpFile, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    return reader.parse(text, records) ? records : Json::Value();
}

}  // namespace testsupport
