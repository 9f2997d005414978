/*
 * Keeps one random id in a small file and hands out new ones. Loading returns the stored first
 * line if it has the right form; otherwise it makes an id, writes it to a neighbouring file and
 * renames that over the real one. An id is returned only once it is in place, so a failed write
 * yields an empty string rather than an id that would change on the next run.
 */
#include "host/InstallId.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "base/Logger.h"

namespace {

const Logger& logger() {
    static const Logger instance("InstallId");
    return instance;
}

bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

std::string InstallId::load(const std::string& dataDir) {
    const std::filesystem::path path = std::filesystem::path(dataDir) / kFileName;
    {
        std::ifstream in(path, std::ios::binary);
        // A UUID and a line break; whatever follows is not read.
        std::string stored(kMaxBytes, '\0');
        in.read(stored.data(), static_cast<std::streamsize>(stored.size()));
        stored.resize(static_cast<std::size_t>(in.gcount()));
        // Without a line break find gives npos, and substr then takes everything that was read.
        const std::string firstLine = stored.substr(0, stored.find('\n'));
        if (isUuid(firstLine)) {
            return firstLine;
        }
        // A missing or empty file counts as a first run and is replaced without a message.
        if (!stored.empty()) {
            logger().error(
                "%s does not hold a lowercase UUID (%zu bytes read); a new id "
                "replaces it",
                path.c_str(), stored.size());
        }
    }
    const std::string id = randomUuid();
    // Staging in the same folder keeps the rename within one file system, where it replaces the
    // old file in one step.
    const std::filesystem::path staged = path.string() + ".new";
    {
        std::ofstream out(staged, std::ios::trunc);
        out << id << '\n';
        // Flushing first makes a failed write, such as on a full disk, show up in the check below.
        out.flush();
        if (!out) {
            logger().error("cannot write %s", staged.c_str());
            return "";
        }
    }
    std::error_code error;
    std::filesystem::rename(staged, path, error);
    if (error) {
        logger().error("cannot store %s: %s", path.c_str(), error.message().c_str());
        return "";
    }
    return id;
}

std::string InstallId::randomUuid() {
    std::random_device device;
    std::uint8_t bytes[16];
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(device());
    }
    // The masks keep the random low bits and fix the high ones: 0xff becomes 0x4f here and 0xbf on
    // the next line, so the third group starts with 4 and the fourth with 8, 9, a or b.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// Checks the layout and lowercase digits only; the version and variant bits are not looked at.
bool InstallId::isUuid(const std::string& text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !isLowerHex(text[i])) {
            return false;
        }
    }
    return true;
}
