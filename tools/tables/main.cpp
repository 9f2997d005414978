// wordloom_tables: makes the game's enciphered table files from readable sources and reads
// them back.
//
//   wordloom_tables check SOURCE.tsv...
//   wordloom_tables compile [--text] --settings settings.json SOURCE.tsv TABLE.txt
//   wordloom_tables decipher --settings settings.json TABLE.txt
//
// `compile` writes the binary table form, which loads without parsing, unless the table has
// no binary form or `--text` asks for the text form (both load in the game).
// Errors go to standard error as "file:line:column: message"; the exit status is 1 when there
// was any.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "BinaryTable.h"
#include "TableSource.h"
#include "base/AppConfig.h"
#include "common/LogLogic.h"
#include "common/SecurityLogic.h"
#include "table/CDataTable.h"

namespace {

const char* const kUsage =
    "usage: wordloom_tables check SOURCE.tsv...\n"
    "       wordloom_tables compile [--text] --settings SETTINGS.json SOURCE.tsv TABLE.txt\n"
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

// The table as the game's loader reads it from `plain` (deciphered file content).
bool loadPlain(const std::string& plain, CDataTable& table) {
    return table.InitFromMemory(plain.data(), static_cast<int>(plain.size()));
}

int runCompile(bool asText, const std::string& settings, const std::string& sourcePath,
               const std::string& tablePath) {
    std::string text;
    if (!loadSettings(settings) || !readWhole(sourcePath, text)) {
        return 1;
    }
    TableSource source(sourcePath, std::move(text));
    if (!checkSource(source)) {
        return 1;
    }
    CDataTable fromText(sourcePath.c_str(), nullptr);
    if (!loadPlain(source.text(), fromText) || fromText.GetRowCount() != source.rowCount()) {
        std::cerr << sourcePath << ": the game's loader does not read the table\n";
        return 1;
    }
    const std::string plain =
        asText || !BinaryTable::canWrite(fromText) ? source.text() : BinaryTable::write(fromText);
    SecurityLogic cipher;
    cipher.setKey(AppConfig::SECURITY_TABLE_KEY);
    const std::string fileText = cipher.encrypt(plain);
    // The file must read back through the game's own loader with every cell as written.
    std::string readBack;
    CDataTable compiled(sourcePath.c_str(), nullptr);
    if (!CDataTable::DecipherFileText(fileText, readBack) || !loadPlain(readBack, compiled) ||
        !BinaryTable::sameContent(fromText, compiled)) {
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
    // A binary table is shown as table text; a text table as it is.
    CDataTable table(tablePath.c_str(), nullptr);
    const bool binary = CDataTable::IsBinaryForm(plain.data(), plain.data() + plain.size()) &&
                        loadPlain(plain, table);
    std::cout << (binary ? BinaryTable::toText(table) : plain);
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
    const bool asText = args.size() == 6 && args[1] == "--text";
    if (args.size() == 5u + asText && args[0] == "compile" && args[1 + asText] == "--settings") {
        return runCompile(asText, args[2 + asText], args[3 + asText], args[4 + asText]);
    }
    if (args.size() == 4 && args[0] == "decipher" && args[1] == "--settings") {
        return runDecipher(args[2], args[3]);
    }
    std::cerr << kUsage;
    return 2;
}
