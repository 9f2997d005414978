// Feeds arbitrary bytes to the table loader, as plain table data (text or binary form) and as
// a table file (hexadecimal cipher text), then reads every cell the way the game does. Any
// crash, sanitizer report or leak is a finding.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "base/AppConfig.h"
#include "engine/services/Files.h"
#include "table/CTableSystem.h"

namespace {

// Sub-table cells look below an empty folder, so they fail without touching real files.
bool setUp() {
    const std::string& folder = fuzz::quietSandbox();
    eg::Files::instance().setWritablePath(folder + "/writable");
    AppConfig::SECURITY_TABLE_KEY = "fuzz-table-key";
    return true;
}

// Touches every cell by its column type, and every lookup with values from the table.
void readEverything(const CDataTable& table) {
    std::size_t total = 0;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const FIELD* line = table.GetLineByLineNo(static_cast<unsigned>(row));
        for (int col = 0; col < table.GetColCount(); ++col) {
            if (table.GetColType(col) == CDataTable::FT_STRING) {
                total += std::strlen(line[col].pString);
            } else {
                total += static_cast<std::size_t>(line[col].llValue & 1);
            }
            if (row == table.GetRowCount() - 1) {
                table.Search_First_Column_Equ(col, line[col]);
            }
        }
        if (table.GetlineById(line[0].iValue) == nullptr) {
            std::abort();  // every row is indexed by its column-0 integer
        }
        table.Search_Posistion(row, 0);
    }
    if (table.GetLineByLineNo(static_cast<unsigned>(table.GetRowCount())) != nullptr) {
        std::abort();
    }
    volatile std::size_t sink = total;
    (void)sink;
}

void loadAndRead(const char* data, std::size_t size) {
    CTableSystem tables;
    tables.Initial(1, 4);
    if (tables.LoadTableFromMemory(0, "fuzz.txt", data, static_cast<int>(size))) {
        readEverything(*tables.GetTableById(0));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size > fuzz::kMaxInputBytes) {
        return 0;
    }
    const char* bytes = reinterpret_cast<const char*>(data);
    loadAndRead(bytes, size);
    std::string plain;
    if (CDataTable::DecipherFileText(std::string(bytes, size), plain)) {
        loadAndRead(plain.data(), plain.size());
    }
    return 0;
}
