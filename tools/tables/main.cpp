// wordloom_tables: makes the game's enciphered table files from readable sources and reads
// them back.
//
//   wordloom_tables check SOURCE.tsv...
//   wordloom_tables compile --settings settings.json SOURCE.tsv TABLE.txt
//   wordloom_tables decipher --settings settings.json TABLE.txt
//
// Errors go to standard error as "file:line:column: message"; the exit status is 1 when there
// was any.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "TableSource.h"
#include "base/AppConfig.h"
#include "common/LogLogic.h"
#include "common/SecurityLogic.h"
#include "table/CDataTable.h"

namespace {

const char* const kUsage =
    "usage: wordloom_tables check SOURCE.tsv...\n"
    "       wordloom_tables compile --settings SETTINGS.json SOURCE.tsv TABLE.txt\n"
    "       wordloom_tables decipher --settings SETTINGS.json TABLE.txt\n";

bool readWhole(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << path << ": cannot read the file\n";
        return false;
    }
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Writes next to the target and renames, so a failed build never leaves half a table.
bool writeWhole(const std::string& path, const std::string& content) {
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), ec);
    }
    const std::string staging = path + ".tmp";
    {
        std::ofstream out(staging, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out.flush()) {
            std::cerr << path << ": cannot write the file\n";
            return false;
        }
    }
    std::filesystem::rename(staging, target, ec);
    if (ec) {
        std::cerr << path << ": cannot write the file: " << ec.message() << "\n";
        return false;
    }
    return true;
}

bool checkSource(TableSource& source) {
    const bool fine = source.check();
    for (const std::string& error : source.errors()) {
        std::cerr << error << "\n";
    }
    return fine;
}

int runCheck(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    bool fine = true;
    for (const std::string& path : paths) {
        std::string text;
        if (!readWhole(path, text)) {
            fine = false;
            continue;
        }
        TableSource source(path, std::move(text));
        fine = checkSource(source) && fine;
    }
    return fine ? 0 : 1;
}

bool loadSettings(const std::string& path) {
    if (!AppConfig::loadSettings(path) || AppConfig::SECURITY_TABLE_KEY.empty()) {
        std::cerr << path << ": no table key in the settings file\n";
        return false;
    }
    return true;
}

int runCompile(const std::string& settings, const std::string& sourcePath,
               const std::string& tablePath) {
    std::string text;
    if (!loadSettings(settings) || !readWhole(sourcePath, text)) {
        return 1;
    }
    TableSource source(sourcePath, std::move(text));
    if (!checkSource(source)) {
        return 1;
    }
    SecurityLogic cipher;
    cipher.setKey(AppConfig::SECURITY_TABLE_KEY);
    const std::string fileText = cipher.encrypt(source.text());
    // The file must read back through the game's own loader with every row.
    std::string plain;
    CDataTable table(sourcePath.c_str(), nullptr);
    if (!CDataTable::DecipherFileText(fileText, plain) ||
        !table.InitFromMemory(plain.data(), static_cast<int>(plain.size())) ||
        table.GetRowCount() != source.rowCount()) {
        std::cerr << sourcePath << ": the game's loader does not read the compiled table\n";
        return 1;
    }
    return writeWhole(tablePath, fileText) ? 0 : 1;
}

int runDecipher(const std::string& settings, const std::string& tablePath) {
    std::string fileText;
    if (!loadSettings(settings) || !readWhole(tablePath, fileText)) {
        return 1;
    }
    std::string plain;
    if (!CDataTable::DecipherFileText(fileText, plain)) {
        std::cerr << tablePath << ": not an enciphered table (hexadecimal text expected)\n";
        return 1;
    }
    std::cout << plain;
    return std::cout.flush() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The game's loggers stay quiet; the tool reports through its own messages.
    LogLogic::shared().setConsoleLevel(LogLogic::ERROR + 1);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "check") {
        return runCheck({args.begin() + 1, args.end()});
    }
    if (args.size() == 5 && args[0] == "compile" && args[1] == "--settings") {
        return runCompile(args[2], args[3], args[4]);
    }
    if (args.size() == 4 && args[0] == "decipher" && args[1] == "--settings") {
        return runDecipher(args[2], args[3]);
    }
    std::cerr << kUsage;
    return 2;
}
