/*
 * Turns names into full paths, and reads, writes and manages files. Reads take a name and go
 * through fullPathForFilename, which tries the search paths in order and the resource root last;
 * writes, renames and removals use the path as given. The filesystem calls report through error
 * codes, and failures come back as empty results or false, so an empty read can mean a missing
 * file or an empty one.
 */
#include "engine/services/Files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Context.h"

namespace fs = std::filesystem;

namespace eg {

namespace {

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// One read of the size the file has now, then whatever it grew by since.
template <typename Bytes>
Bytes readWhole(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        return {};
    }
    Bytes bytes;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec) {
        bytes.resize(static_cast<std::size_t>(size));
        // Shrinks to what was really read, in case the file got shorter after its size was taken.
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    }
    char chunk[4096];
    std::size_t got = 0;
    // Also reads the whole file when no size was available. With 10000 bytes sized and 10500
    // present by now, this loop appends the last 500.
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

bool writeWhole(const char* data, std::size_t size, const std::string& fullPath) {
    fs::path target(fullPath);
    std::error_code ec;
    if (target.has_parent_path()) {
        // The error is ignored here: without the directory the open below fails and gives false.
        fs::create_directories(target.parent_path(), ec);
    }
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out.write(data, static_cast<std::streamsize>(size));
    // Flushed before the state is tested, since a write error may surface only when the buffer
    // goes out, and the destructor would hide it.
    out.flush();
    return static_cast<bool>(out);
}

std::string withSlash(std::string path) {
    // An empty path stays empty; adding a slash would turn it into the filesystem root.
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

// Both roots are kept absolute, so a full path handed out once resolves the same way again
// whatever the working directory.
std::string absoluteOrEmpty(const std::string& path) {
    if (path.empty()) {
        return path;
    }
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    // Normalising is purely textual: "/data/./res/../img" becomes "/data/img" without following
    // links. If no absolute form can be made, the path is kept as given.
    return ec ? path : absolute.lexically_normal().string();
}

}  // namespace

Files& Files::instance() {
    return Context::current().get<Files>();
}

void Files::setResourceRoot(const std::string& root) {
    resourceRoot_ = withSlash(absoluteOrEmpty(root));
}

bool Files::setWritablePath(const std::string& dir) {
    writablePath_ = withSlash(absoluteOrEmpty(dir));
    return createDirectory(writablePath_);
}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
    // Kept as given and resolved at each lookup, so a later setResourceRoot moves the relative
    // ones too.
    searchPaths_ = paths;
}

std::string Files::resolveSearchPath(const std::string& path) const {
    if (!path.empty() && path.front() == '/') {
        return withSlash(path);
    }
    // With the root "/app/", "img" gives "/app/img/".
    return resourceRoot_ + withSlash(path);
}

std::string Files::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    if (name.front() == '/') {
        return isRegularFile(name) ? name : std::string();
    }
    for (const std::string& searchPath : searchPaths_) {
        std::string candidate = resolveSearchPath(searchPath) + name;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    std::string atRoot = resourceRoot_ + name;
    return isRegularFile(atRoot) ? atRoot : std::string();
}

bool Files::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool Files::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::string Files::getStringFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    return path.empty() ? std::string() : readWhole<std::string>(path);
}

std::vector<std::uint8_t> Files::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    return path.empty() ? std::vector<std::uint8_t>() : readWhole<std::vector<std::uint8_t>>(path);
}

bool Files::writeStringToFile(const std::string& content, const std::string& fullPath) const {
    return writeWhole(content.data(), content.size(), fullPath);
}

bool Files::writeDataToFile(const std::vector<std::uint8_t>& data,
                            const std::string& fullPath) const {
    return writeWhole(reinterpret_cast<const char*>(data.data()), data.size(), fullPath);
}

bool Files::createDirectory(const std::string& fullPath) const {
    std::error_code ec;
    fs::create_directories(fullPath, ec);
    // create_directories returns false for a directory that already exists, so the outcome is
    // judged by what is there now.
    return fs::is_directory(fullPath, ec);
}

bool Files::renameFile(const std::string& fromFullPath, const std::string& toFullPath) const {
    std::error_code ec;
    fs::rename(fromFullPath, toFullPath, ec);
    return !ec;
}

bool Files::removeFile(const std::string& fullPath) const {
    std::error_code ec;
    // A file that was not there also gives false.
    return fs::remove(fullPath, ec) && !ec;
}

}  // namespace eg
