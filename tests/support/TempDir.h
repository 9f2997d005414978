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

// The date and time a log file's line starts with, as a (POSIX extended) regular expression.
constexpr const char* kLogTimestamp =
    "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} ";

// The lines of a log file without the date and time each one starts with
// ("YYYY-MM-DD HH:MM:SS.mmm "), so tests can compare what was logged.
inline std::string withoutTimestamps(const std::string& log) {
    constexpr std::size_t kStampLength = 24;
    std::istringstream lines(log);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        const bool stamped = line.size() >= kStampLength && line[4] == '-' && line[10] == ' ' &&
                             line[19] == '.' && line[kStampLength - 1] == ' ';
        out += (stamped ? line.substr(kStampLength) : line) + "\n";
    }
    return out;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sends the common log sink to a file for the lifetime of the object (and keeps the console
// quiet), so a test can read what was logged (without the lines' timestamps).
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

    std::string text() const { return withoutTimestamps(readFile(path_)); }

private:
    std::string path_;
};

}  // namespace testsupport
