/*
 * Checks the text of a table source and gathers its problems as messages with a position. The text
 * is split into numbered lines, the first of which fixes the column types; each later row is cut
 * at tabs and its cells are tested against those types. A fault in the overall form or the type
 * line ends the check early, while faults in rows are all collected. The lines and cells are views
 * into the stored text, so that text must stay unchanged during a check.
 */
#include "TableSource.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "table/CDataTable.h"
#include "table/CTableSystem.h"

namespace {

// A word's position is its type number, compared with the FT_ values below, so the order must
// match them. The count of six is repeated in checkTypeLine.
constexpr const char* kTypeWords[] = {"int", "float", "string", "longlong", "sub", "description"};
constexpr int kHeaderLines = 4;

// Succeeds only if the number uses up the whole text: "12a" stops at the "a" and fails, as does a
// value too large for Number. The plus sign is removed first because from_chars does not accept
// one. The base applies to integers only.
template <typename Number>
bool parsesWhole(std::string_view text, Number& value, int base = 10) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const char* end = text.data() + text.size();
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<Number>) {
        result = std::from_chars(text.data(), end, value);
    } else {
        result = std::from_chars(text.data(), end, value, base);
    }
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Reads an int cell as the game does ("0x" hexadecimal or signed decimal), insisting that the
// whole text is the number and that it fits 32 bits.
bool readIntCell(std::string_view text, std::int32_t& value) {
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Read as unsigned so that all 32 bits can be used: "0xFFFFFFFF" gives -1, where a signed
        // read would overflow.
        std::uint32_t bits = 0;
        text.remove_prefix(2);
        // Without the test for "+", parsesWhole would drop the sign and let "0x+5" through.
        if (text.empty() || text.front() == '+' || !parsesWhole(text, bits, 16)) {
            return false;
        }
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    return parsesWhole(text, value);
}

std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    out.append(text);
    out.push_back('"');
    return out;
}

}  // namespace

TableSource::TableSource(std::string path, std::string text)
    : path_(std::move(path)), text_(std::move(text)) {}

// Both positions count from 1, and the column is the number of the tab-separated cell, not of the
// character.
void TableSource::addError(int line, int column, const std::string& message) {
    errors_.push_back(path_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                      message);
}

std::vector<TableSource::Line> TableSource::nonBlankLines() const {
    std::vector<Line> lines;
    std::string_view rest(text_);
    int number = 1;
    while (!rest.empty()) {
        const std::size_t stop = rest.find_first_of("\r\n");
        const std::string_view text = rest.substr(0, stop);
        if (!text.empty()) {
            lines.push_back({number, text});
        }
        if (stop == std::string_view::npos) {
            break;
        }
        // "\r\n" is one line break.
        const std::size_t breakLength = rest.compare(stop, 2, "\r\n") == 0 ? 2 : 1;
        rest.remove_prefix(stop + breakLength);
        ++number;
    }
    return lines;
}

bool TableSource::check() {
    // Starts from nothing each time, so a repeated check does not report old errors or see its own
    // ids as duplicates.
    errors_.clear();
    types_.clear();
    idLines_.clear();
    rowCount_ = 0;
    if (text_.find('\0') != std::string::npos) {
        addError(1, 1, "the source holds a zero byte");
        return false;
    }
    // Must look at the raw text, since nonBlankLines would drop a leading blank line and a later
    // line would pass as the type line.
    if (text_.empty() || text_[0] == '\n' || text_[0] == '\r') {
        addError(1, 1, "the first line must be the line of column types");
        return false;
    }
    const std::vector<Line> lines = nonBlankLines();
    if (lines.size() < kHeaderLines) {
        addError(1, 1, "a table needs four header lines (types, then three lines for people)");
        return false;
    }
    checkTypeLine(lines.front());
    // Without sound column types the cells cannot be judged, so the rows are not looked at.
    if (!errors_.empty()) {
        return false;
    }
    for (std::size_t n = kHeaderLines; n < lines.size(); ++n) {
        checkRow(lines[n]);
    }
    return errors_.empty();
}

void TableSource::checkTypeLine(const Line& line) {
    std::vector<std::string_view> words;
    CDataTable::_ConvertStringToVector(line.text, words, "\t", true, false);
    for (std::size_t col = 0; col < words.size(); ++col) {
        int type = 0;
        while (type < 6 && words[col] != kTypeWords[type]) {
            ++type;
        }
        if (type == 6) {
            addError(line.number, static_cast<int>(col + 1),
                     "unknown column type " + quoted(words[col]) +
                         " (int, float, string, longlong, sub or description)");
        }
        // An unknown word is stored as 6 to keep one entry per column; check stops before any row
        // could use it.
        types_.push_back(type);
    }
    if (!types_.empty() && types_.front() != CDataTable::FT_INT) {
        addError(line.number, 1, "column 1 holds the row id and must be of type \"int\"");
    }
}

void TableSource::checkRow(const Line& line) {
    if (line.text.front() == '#') {
        return;
    }
    std::vector<std::string_view> cells;
    CDataTable::_ConvertStringToVector(line.text, cells, "\t", true, false);
    if (cells.front().empty()) {
        return;  // the game skips a line without an id
    }
    // Counted even if the cells turn out bad. Comment lines and lines without an id have already
    // left, so on a clean source the total can be compared with the loader's row count.
    ++rowCount_;
    if (cells.size() > types_.size()) {
        // Points at the first surplus cell: with 3 columns and 5 cells, that is column 4. A row
        // with too few cells is accepted.
        addError(line.number, static_cast<int>(types_.size() + 1),
                 "the line has " + std::to_string(cells.size()) + " cells; the table has " +
                     std::to_string(types_.size()) + " columns");
    }
    for (std::size_t col = 0; col < cells.size() && col < types_.size(); ++col) {
        checkCell(types_[col], cells[col], line, static_cast<int>(col + 1));
    }
    std::int32_t id = 0;
    // checkCell has already reported a malformed id, so it is not reported twice.
    if (!readIntCell(cells.front(), id)) {
        return;
    }
    // emplace keeps the existing entry, so a third use of an id still names the line of the first.
    // Ids are compared as numbers, which makes "0x10" and "16" duplicates.
    auto [first, added] = idLines_.emplace(id, line.number);
    if (!added) {
        addError(line.number, 1,
                 "duplicate id " + std::to_string(id) + " (first at line " +
                     std::to_string(first->second) + ")");
    }
}

void TableSource::checkCell(int type, std::string_view text, const Line& line, int column) {
    if (text.empty()) {
        return;  // an empty cell reads as 0 or empty text
    }
    switch (type) {
        case CDataTable::FT_INT: {
            std::int32_t value = 0;
            if (!readIntCell(text, value)) {
                addError(line.number, column, quoted(text) + " is not a 32-bit integer");
            }
            break;
        }
        case CDataTable::FT_FLOAT: {
            double value = 0;
            // Parsing as double and then testing against the float range refuses a value such as
            // 1e39, which a double holds but a float does not.
            if (!parsesWhole(text, value) || std::abs(value) > std::numeric_limits<float>::max()) {
                addError(line.number, column, quoted(text) + " is not a number");
            }
            break;
        }
        case CDataTable::FT_LONGLONG: {
            std::int64_t value = 0;
            if (!parsesWhole(text, value)) {
                addError(line.number, column, quoted(text) + " is not a 64-bit integer");
            }
            break;
        }
        case CDataTable::FT_SUB:
            if (!CTableSystem::IsSafeRelativeName(std::string(text).c_str())) {
                addError(line.number, column,
                         quoted(text) + " is not a file name below dynamic/tables/");
            }
            break;
        // String and description cells may hold any text.
        default:
            break;
    }
}
