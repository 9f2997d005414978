/*
 * Resolves relative game paths against the writable directory and the engine's search paths. Text
 * reads, path lookup and existence checks try the writable copy first and treat an empty one as
 * absent, while FileUtilsGetFileData hands its path to the engine unchanged. Writing and renaming
 * build their paths from the writable directory.
 */
#include "help/FileHelp.h"

#include <algorithm>
#include <filesystem>

#include "base/FatalAssert.h"
#include "engine/core/Diag.h"
#include "engine/services/Files.h"

namespace {

std::string inWritable(const std::string& path) {
    // Nothing is put between the two parts, so the separator has to be part of one of them
    // already.
    return eg::Files::instance().writablePath() + path;
}

// The content of writable directory + path; empty when the file is missing or empty.
std::string writableContent(const std::string& path) {
    return eg::Files::instance().getStringFromFile(inWritable(path));
}

}  // namespace

std::string FileHelp::getStringFromFile(const std::string& path) {
    std::string content = writableContent(path);
    if (!content.empty()) {
        return content;
    }
    return eg::Files::instance().getStringFromFile(path);
}

std::string FileHelp::fullPathForReading(const std::string& path) {
    const std::string writable = eg::Files::instance().fullPathForFilename(inWritable(path));
    std::error_code ec;
    // With an error code, file_size does not throw but returns the largest possible value on
    // failure. That value would pass the size test, so ec has to be checked as well, and after the
    // call.
    if (!writable.empty() && std::filesystem::file_size(writable, ec) > 0 && !ec) {
        return writable;
    }
    return eg::Files::instance().fullPathForFilename(path);
}

bool FileHelp::isFileExist(const std::string& path) {
    if (!writableContent(path).empty()) {
        return true;
    }
    return eg::Files::instance().isFileExist(path);
}

bool FileHelp::writeStringToFile(const std::string& content, const std::string& path) {
    eg::Files& files = eg::Files::instance();
    // For "a/b/c.txt" the folder to create is "a/b"; a path without a slash needs no folder.
    const std::string::size_type slash = path.rfind('/');
    if (slash != std::string::npos) {
        const std::string directory = inWritable(path.substr(0, slash));
        if (!files.isDirectoryExist(directory) && !files.createDirectory(directory)) {
            QX_FATAL("create path should succ");
        }
    }
    return files.writeStringToFile(content, inWritable(path));
}

bool FileHelp::renameFile(const std::string& from, const std::string& to) {
    eg::Files& files = eg::Files::instance();
    // Only a target with content is removed here; an empty one is left for the engine's rename to
    // deal with.
    if (!writableContent(to).empty() && !files.removeFile(inWritable(to))) {
        QX_FATAL("remove file should succ");
    }
    return files.renameFile(inWritable(from), inWritable(to));
}

std::unique_ptr<unsigned char[]> FileHelp::FileUtilsGetFileData(const std::string& path,
                                                                const char* mode,
                                                                std::size_t* size) {
    // Cleared before the checks, so each null return below leaves the caller with size 0.
    if (size != nullptr) {
        *size = 0;
    }
    if (path.empty() || mode == nullptr || size == nullptr) {
        eg::Diag::assertion("Invalid parameters.");
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes = eg::Files::instance().getDataFromFile(path);
    if (bytes.empty()) {
        return nullptr;
    }
    auto data = std::make_unique<unsigned char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), data.get());
    *size = bytes.size();
    return data;
}
