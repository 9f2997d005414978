#pragma once

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "common/SecurityLogic.h"
#include "support/TempDir.h"

namespace table_test {

// Collects what the game logs while it lives, and counts lines.
class LogCapture {
public:
    LogCapture()
        : dir_("table-log-" + std::to_string(counter()++)),
          capture_((dir_.path() / "game.log").string()) {}

    std::string text() const { return capture_.text(); }
    // How many logged lines contain `part`.
    int count(const std::string& part) const {
        std::istringstream lines(text());
        int found = 0;
        for (std::string line; std::getline(lines, line);) {
            found += line.find(part) != std::string::npos ? 1 : 0;
        }
        return found;
    }

private:
    static int& counter() {
        static int value = 0;
        return value;
    }
    testsupport::TempDir dir_;
    testsupport::LogCapture capture_;
};

// `text` enciphered as a packaged or downloaded table file is, under the current table key.
inline std::string encipherTable(const std::string& text) {
    SecurityLogic cipher;
    cipher.setKey(AppConfig::SECURITY_TABLE_KEY);
    return cipher.encrypt(text);
}

// The binary table form: magic, column count, row count, pool size, column types, 8-byte cells
// (string cells hold pool offsets), then the pool. All little-endian.
inline std::string binaryTable(const std::vector<std::int32_t>& types,
                               const std::vector<std::int64_t>& cells, const std::string& pool,
                               std::int32_t rowCount) {
    std::string out;
    auto put = [&out](std::uint64_t value, int bytes) {
        for (int n = 0; n < bytes; ++n) {
            out += static_cast<char>((value >> (8 * n)) & 0xff);
        }
    };
    put(0x5A8E3500u, 4);
    put(static_cast<std::uint32_t>(types.size()), 4);
    put(static_cast<std::uint32_t>(rowCount), 4);
    put(static_cast<std::uint32_t>(pool.size()), 4);
    for (std::int32_t type : types) {
        put(static_cast<std::uint32_t>(type), 4);
    }
    for (std::int64_t cell : cells) {
        put(static_cast<std::uint64_t>(cell), 8);
    }
    out += pool;
    return out;
}

// A 32-bit float's bits as the low half of a cell.
inline std::int64_t floatCell(float value) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace table_test
