#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/LogLogic.h"

namespace testsupport {

// A fresh folder under the system's temporary directory, removed again at the end.
class TempDir {
public:
    explicit TempDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("wordloom-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sends the common log sink to a file for the lifetime of the object (and keeps the console
// quiet), so a test can read what was logged.
class LogCapture {
public:
    explicit LogCapture(const std::string& path) : path_(path) {
        LogLogic::shared().setConsoleLevel(LogLogic::ERROR + 1);
        LogLogic::shared().setLogFile(path_);
    }
    ~LogCapture() {
        LogLogic::shared().setLogFile("");
        LogLogic::shared().setConsoleLevel(LogLogic::INFO);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const { return readFile(path_); }

private:
    std::string path_;
};

}  // namespace testsupport
