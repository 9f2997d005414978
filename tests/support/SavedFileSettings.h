#pragma once

#include <string>
#include <vector>

#include "engine/services/Files.h"

namespace testsupport {

// Keeps the file service's process-wide settings (resource root, search paths, writable
// directory) while a fixture changes them, and puts them back at the end, so that a test never
// inherits a folder another test has pointed the service at and removed since.
class SavedFileSettings {
public:
    SavedFileSettings()
        : resourceRoot_(eg::Files::instance().resourceRoot()),
          searchPaths_(eg::Files::instance().searchPaths()),
          writablePath_(eg::Files::instance().writablePath()) {}
    ~SavedFileSettings() {
        eg::Files& files = eg::Files::instance();
        files.setResourceRoot(resourceRoot_);
        files.setSearchPaths(searchPaths_);
        files.setWritablePath(writablePath_);
    }
    SavedFileSettings(const SavedFileSettings&) = delete;
    SavedFileSettings& operator=(const SavedFileSettings&) = delete;

private:
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace testsupport
