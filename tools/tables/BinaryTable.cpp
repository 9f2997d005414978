/*
 * Turns a loaded CDataTable into one binary image, compares two loaded tables, or prints one as
 * tab-separated text. Writing makes a single pass over the cells, swapping each string for an
 * offset handed out by a shared string pool, and then joins header, column types, cells and pool
 * in that order. A caller asks canWrite first. The comparison lets a caller prove that an image,
 * once loaded again, still holds what the source table held.
 */
#include "BinaryTable.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "table/CDataTable.h"

namespace {

// Emits the low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void appendWord(std::string& out, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((word >> shift) & 0xFF));
    }
}

// Copies the cell's bytes as they lie in memory, so unlike appendWord the result follows the
// host's own byte order and FIELD layout.
void appendCell(std::string& out, const FIELD& cell) {
    char bytes[sizeof(FIELD)];
    std::memcpy(bytes, &cell, sizeof(FIELD));
    out.append(bytes, sizeof(FIELD));
}

// Distinct strings in order of first appearance behind the empty string at offset 0, as the
// loader lays out its own pool.
class Pool {
public:
    // The offset is taken before the text is appended. After "ab" gets 1, the pool is 4 bytes long
    // with its terminators, so "c" gets 4, and a second "ab" gets 1 again.
    std::int64_t offsetOf(std::string_view text) {
        if (text.empty()) {
            return 0;
        }
        auto [found, added] = offsets_.try_emplace(text, static_cast<std::int64_t>(bytes_.size()));
        if (added) {
            bytes_.append(text);
            bytes_.push_back('\0');
        }
        return found->second;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_{std::string(1, '\0')};
    // The keys are views of the caller's strings, not of bytes_, which may move as it grows. The
    // table being written must therefore outlive the pool.
    std::unordered_map<std::string_view, std::int64_t> offsets_;
};

// Indexed by the column type number, so the order must match the FT_ values.
constexpr const char* kTypeWords[] = {"int", "float", "string", "longlong", "sub", "description"};

void appendCellText(std::string& out, int type, const FIELD& cell) {
    char number[32];
    switch (type) {
        case CDataTable::FT_INT:
        case CDataTable::FT_SUB:
            std::snprintf(number, sizeof number, "%d", cell.iValue);
            out += number;
            break;
        case CDataTable::FT_FLOAT:
            // Nine significant digits are enough for a 32-bit float to read back as the same
            // value.
            std::snprintf(number, sizeof number, "%.9g", static_cast<double>(cell.fValue));
            out += number;
            break;
        case CDataTable::FT_LONGLONG:
            std::snprintf(number, sizeof number, "%lld", static_cast<long long>(cell.llValue));
            out += number;
            break;
        case CDataTable::FT_STRING:
            out += cell.pString;
            break;
        default:
            break;
    }
}

bool sameCell(int type, const FIELD& a, const FIELD& b) {
    switch (type) {
        case CDataTable::FT_FLOAT:
            // Comparing bits makes a NaN equal to its own copy and keeps 0.0 apart from -0.0.
            return std::memcmp(&a.fValue, &b.fValue, sizeof a.fValue) == 0;
        case CDataTable::FT_STRING:
            return std::strcmp(a.pString, b.pString) == 0;
        case CDataTable::FT_DESCRIPTION:
            // write stores description cells as zero, so their content cannot count as a
            // difference.
            return true;
        default:
            return a.iValue == b.iValue;
    }
}

}  // namespace

bool BinaryTable::canWrite(const CDataTable& table) {
    for (int col = 0; col < table.GetColCount(); ++col) {
        const int type = table.GetColType(col);
        if (type == CDataTable::FT_LONGLONG || type == CDataTable::FT_SUB) {
            return false;
        }
    }
    return table.GetColCount() > 0;
}

std::string BinaryTable::write(const CDataTable& table) {
    const int cols = table.GetColCount();
    const int rows = table.GetRowCount();
    Pool pool;
    // Cells are collected apart from the output because the header holds the pool's size, known
    // only after the last string has been seen.
    std::string cells;
    cells.reserve(static_cast<std::size_t>(rows) * cols * sizeof(FIELD));
    for (int row = 0; row < rows; ++row) {
        const FIELD* line = table.GetLineByLineNo(static_cast<unsigned>(row));
        for (int col = 0; col < cols; ++col) {
            FIELD cell;
            // Clears all 64 bits first, so a cell that sets only iValue leaves no stray bytes in
            // the image and equal tables give equal output.
            cell.llValue = 0;
            switch (table.GetColType(col)) {
                case CDataTable::FT_STRING:
                    cell.llValue = pool.offsetOf(line[col].pString);
                    break;
                case CDataTable::FT_DESCRIPTION:
                    break;
                default:
                    // Float columns come here too: their bits travel unconverted through iValue,
                    // which relies on the FIELD members sharing storage.
                    cell.iValue = line[col].iValue;
                    break;
            }
            appendCell(cells, cell);
        }
    }
    std::string out;
    appendWord(out, CDataTable::BINARY_MAGIC);
    appendWord(out, static_cast<std::uint32_t>(cols));
    appendWord(out, static_cast<std::uint32_t>(rows));
    appendWord(out, static_cast<std::uint32_t>(pool.bytes().size()));
    for (int col = 0; col < cols; ++col) {
        appendWord(out, static_cast<std::uint32_t>(table.GetColType(col)));
    }
    out += cells;
    out += pool.bytes();
    return out;
}

bool BinaryTable::sameContent(const CDataTable& a, const CDataTable& b) {
    // Equal shape is settled first, so the loops below can index both tables with one table's
    // counts.
    if (a.GetColCount() != b.GetColCount() || a.GetRowCount() != b.GetRowCount()) {
        return false;
    }
    for (int col = 0; col < a.GetColCount(); ++col) {
        if (a.GetColType(col) != b.GetColType(col)) {
            return false;
        }
    }
    for (int row = 0; row < a.GetRowCount(); ++row) {
        const FIELD* left = a.GetLineByLineNo(static_cast<unsigned>(row));
        const FIELD* right = b.GetLineByLineNo(static_cast<unsigned>(row));
        for (int col = 0; col < a.GetColCount(); ++col) {
            if (!sameCell(a.GetColType(col), left[col], right[col])) {
                return false;
            }
        }
    }
    return true;
}

std::string BinaryTable::toText(const CDataTable& table) {
    const int cols = table.GetColCount();
    std::string out;
    for (int col = 0; col < cols; ++col) {
        out += col == 0 ? "" : "\t";
        out += kTypeWords[table.GetColType(col)];
    }
    // The dashes keep these lines from being blank; TableSource drops blank lines and would then
    // take rows for headers.
    out += "\n-\n-\n-\n";
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const FIELD* line = table.GetLineByLineNo(static_cast<unsigned>(row));
        for (int col = 0; col < cols; ++col) {
            if (col != 0) {
                out += '\t';
            }
            appendCellText(out, table.GetColType(col), line[col]);
        }
        out += '\n';
    }
    return out;
}
