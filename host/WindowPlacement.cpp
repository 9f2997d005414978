/*
 * Stores a window placement as one JSON object and reads it back. Loading checks the file's size
 * before reading it, then hands the text to readPlacement, which tests the required fields before
 * it touches the result. Saving writes a neighbouring file first and renames it over the old one,
 * so a failed write leaves the previous placement in place.
 */
#include "host/WindowPlacement.h"

#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Logger.h"

namespace {

// Larger than any screen; a file holding more than this is not a placement.
constexpr int kLongestSide = 16384;
constexpr std::uintmax_t kLargestFile = 4096;

const Logger& logger() {
    static const Logger instance("host");
    return instance;
}

// The type test comes first because asInt throws on a value such as a string. A missing key reads
// as null, which is no int, so it fails here too.
bool isSide(const Json::Value& value) {
    return value.isInt() && value.asInt() >= 1 && value.asInt() <= kLongestSide;
}

// Negative values pass, since a screen may lie left of or above the main one. Both ends are
// exclusive: 65535 passes and 65536 does not.
bool isCoordinate(const Json::Value& value) {
    return value.isInt() && value.asInt() > -kLongestSide * 4 && value.asInt() < kLongestSide * 4;
}

bool readPlacement(const std::string& text, WindowPlacement& out) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    // isObject has to run before the lookups, because JsonCpp does not allow a lookup by name on
    // an array or a number.
    if (!Json::parseFromStream(builder, in, &root, &errors) || !root.isObject() ||
        !isSide(root["width"]) || !isSide(root["height"]) || !root["fullscreen"].isBool()) {
        return false;
    }
    // Reset only after the checks, so a rejected text leaves the caller's values alone, while an
    // accepted one without a position comes out centred.
    out = WindowPlacement();
    out.width = root["width"].asInt();
    out.height = root["height"].asInt();
    out.fullscreen = root["fullscreen"].asBool();
    // The position counts only as a pair: x 100 without a valid y leaves both centred.
    if (isCoordinate(root["x"]) && isCoordinate(root["y"])) {
        out.x = root["x"].asInt();
        out.y = root["y"].asInt();
    }
    return true;
}

}  // namespace

bool WindowPlacement::load(const std::string& path, WindowPlacement& out) {
    std::error_code ec;
    // A path that cannot be examined also ends here, because exists returns false on an error.
    if (!std::filesystem::exists(path, ec)) {
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!ec && size <= kLargestFile && in) {
        text << in.rdbuf();
    }
    if (ec || size > kLargestFile || !in || !readPlacement(text.str(), out)) {
        logger().warn("the window settings %s are damaged; ignored (rewritten at exit)",
                      path.c_str());
        return false;
    }
    return true;
}

bool WindowPlacement::save(const std::string& path) const {
    Json::Value root(Json::objectValue);
    root["width"] = width;
    root["height"] = height;
    root["fullscreen"] = fullscreen;
    if (x != eg::AppWindow::Config::kCentered && y != eg::AppWindow::Config::kCentered) {
        root["x"] = x;
        root["y"] = y;
    }
    const std::filesystem::path target(path);
    const std::filesystem::path staged = target.string() + ".new";
    std::error_code ec;
    // The result is not tested here: if the folder is still missing, the stream below fails to
    // open and the flush check reports it.
    std::filesystem::create_directories(target.parent_path(), ec);
    {
        // The block closes the file before the rename.
        std::ofstream out(staged, std::ios::binary | std::ios::trunc);
        out << Json::writeString(Json::StreamWriterBuilder(), root) << '\n';
        // Flushing brings out errors of buffered writes while the old file is still untouched.
        if (!out.flush()) {
            logger().error("cannot write the window settings %s", staged.c_str());
            return false;
        }
    }
    std::filesystem::rename(staged, target, ec);
    if (ec) {
        logger().error("cannot replace the window settings %s: %s", path.c_str(),
                       ec.message().c_str());
        return false;
    }
    return true;
}
