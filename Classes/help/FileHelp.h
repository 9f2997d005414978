#pragma once

#include <cstddef>
#include <memory>
#include <string>

// File access for game data. Files downloaded by the resource sync land in the writable
// directory and must win over the copies packaged with the game, so every read first looks
// there (a file counts only when it has content) and falls back to the engine's search paths.
// Writes, renames and removals stay inside the writable directory. Paths are relative.
class FileHelp {
public:
    // The content of writable directory + path when that file is not empty, else the packaged
    // file found through the search paths; empty when neither exists.
    static std::string getStringFromFile(const std::string& path);

    // The full path of the file getStringFromFile reads for `path`; empty when neither exists.
    static std::string fullPathForReading(const std::string& path);

    // True when writable directory + path has content, else whether the packaged file exists.
    static bool isFileExist(const std::string& path);

    // Writes writable directory + path, creating its folder first when it is missing.
    static bool writeStringToFile(const std::string& content, const std::string& path);

    // Moves `from` to `to`, both inside the writable directory; a non-empty `to` is removed
    // first.
    static bool renameFile(const std::string& from, const std::string& to);

    // The whole file found through the search paths, as bytes owned by the caller; `size`
    // receives the length; an empty or missing file gives null. `mode` (such as "rb") must be
    // given; files are always read as bytes, which on this platform is what text mode reads.
    // An empty path, a null mode or a null size is reported through the engine's assertion log
    // and yields null (with size 0 when `size` is given).
    static std::unique_ptr<unsigned char[]> FileUtilsGetFileData(const std::string& path,
                                                                 const char* mode,
                                                                 std::size_t* size);
};
