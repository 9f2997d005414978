#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eg {

// The engine's file service. Packaged files are found through an ordered list of search
// paths below the resource root (the first match wins); the writable directory holds
// everything the game creates. Absolute paths are used as they are.
class Files {
public:
    // The current engine context's file service.
    static Files& instance();

    // The packaged resource root; relative search paths and plain lookups start there.
    void setResourceRoot(const std::string& root);
    const std::string& resourceRoot() const { return resourceRoot_; }

    // The writable directory, always ending in "/". It is created when set.
    bool setWritablePath(const std::string& dir);
    const std::string& writablePath() const { return writablePath_; }

    // Search paths relative to the resource root (or absolute). The resource root itself
    // is always searched last.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The full path of `name`: itself when absolute and present, otherwise the first search
    // path holding it; empty when nothing matches.
    std::string fullPathForFilename(const std::string& name) const;

    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;

    // Whole file, through fullPathForFilename; empty when missing or unreadable.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& name) const;

    // Writes the whole file at `fullPath`, creating missing folders first.
    bool writeStringToFile(const std::string& content, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& fullPath) const;

    bool createDirectory(const std::string& fullPath) const;
    bool renameFile(const std::string& fromFullPath, const std::string& toFullPath) const;
    bool removeFile(const std::string& fullPath) const;

private:
    friend class Context;
    Files() = default;
    std::string resolveSearchPath(const std::string& path) const;

    std::string resourceRoot_;
    std::string writablePath_;
    std::vector<std::string> searchPaths_;
};

}  // namespace eg
