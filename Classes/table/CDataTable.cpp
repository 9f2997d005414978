#include "table/CDataTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "base/AppConfig.h"
#include "base/FatalAssert.h"
#include "base/Logger.h"
#include "common/HexCipher.h"
#include "common/SecurityLogic.h"
#include "help/FileHelp.h"
#include "table/CTableSystem.h"

namespace {

const Logger& logger() {
    static const Logger instance("Table");
    return instance;
}

constexpr const char* kTypeWords[] = {"int", "float", "string", "longlong", "sub", "description"};
constexpr int kTypeCount = 6;
// The hexadecimal text read from a table file at a time.
constexpr std::size_t kFileBlockBytes = 64 * 1024;
// The type line and the three lines for people that follow it.
constexpr int kHeaderLines = 4;

std::uint32_t readLittleEndian32(const char* at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(at);
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::int32_t readInt32(const char* at) {
    return static_cast<std::int32_t>(readLittleEndian32(at));
}

// Integer cells: "0x"/"0X" starts a hexadecimal number, anything else is decimal.
std::int32_t parseIntCell(std::string_view text) {
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint32_t value = 0;
        std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
        return static_cast<std::int32_t>(value);
    }
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::int64_t parseLongLongCell(std::string_view text) {
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Read in double precision like the C library's decimal conversion, then stored as float.
float parseFloatCell(std::string_view text) {
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<float>(value);
}

bool isBinaryColumnType(std::int32_t type) {
    return type == CDataTable::FT_INT || type == CDataTable::FT_FLOAT ||
           type == CDataTable::FT_STRING || type == CDataTable::FT_SUB ||
           type == CDataTable::FT_DESCRIPTION;
}

// How many '\n' and '\r' bytes [begin, end) holds, in one pass. The fixed-size inner loop is
// one the compiler turns into vector compares; a plain byte loop was a sixth of a large
// table's load.
std::size_t countLineBreaks(const char* begin, const char* end) {
    constexpr std::size_t kBlock = 64;
    const auto* bytes = reinterpret_cast<const unsigned char*>(begin);
    const auto size = static_cast<std::size_t>(end - begin);
    std::size_t count = 0;
    std::size_t at = 0;
    for (; at + kBlock <= size; at += kBlock) {
        unsigned inBlock = 0;
        for (std::size_t n = 0; n < kBlock; ++n) {
            inBlock += static_cast<unsigned>(bytes[at + n] == '\n') +
                       static_cast<unsigned>(bytes[at + n] == '\r');
        }
        count += inBlock;
    }
    for (; at < size; ++at) {
        count += static_cast<std::size_t>(bytes[at] == '\n') +
                 static_cast<std::size_t>(bytes[at] == '\r');
    }
    return count;
}

SecurityLogic tableCipher() {
    SecurityLogic cipher;
    cipher.setKey(AppConfig::SECURITY_TABLE_KEY);
    return cipher;
}

}  // namespace

// Collects each distinct string of a table once, in order of first appearance, behind the
// shared empty string at offset 0. String cells receive their offset into the pool; they become
// pointers once the pool stops growing. Strings are found through an open-addressing table of
// (offset, hash) slots sized once from the bound on distinct strings: no allocation per
// string, and a probe touches one small array. In a large table that array is far bigger than
// the processor's caches and each probe would wait for memory, so a string is looked up only
// kAhead strings after its slot was asked for (prefetched): reading stays linear in the
// table's size.
class CDataTable::StringPool {
public:
    // Room for `bytes` of text and `strings` distinct strings, so that reading a table never
    // regrows the pool. `strings` must bound the strings interned (a row interns at most one
    // per string column): the slots stay at most half full, so a probe always ends. Offsets go
    // to cells of `cells`.
    StringPool(std::size_t bytes, std::size_t strings, std::vector<FIELD>& cells)
        : bytes_(1, '\0'), cells_(cells) {
        bytes_.reserve(bytes + 1);
        std::size_t capacity = kSmallestCapacity;
        while (capacity < strings * 2) {
            capacity *= 2;
        }
        slots_.resize(capacity);
    }

    // Gives cells[cell] the offset of `text` (0 for the empty string) by the time release()
    // returns; the cell must exist then. Strings enter the pool in the order they are added.
    void add(std::string_view text, std::size_t cell) {
        cells_[cell].llValue = 0;
        if (text.empty()) {
            return;
        }
        const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
        __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
        if (waiting_ == kAhead) {
            internOldest();
        }
        pending_[(first_ + waiting_) % kAhead] = {text, hash, cell};
        ++waiting_;
    }

    // Interns what is still waiting. Unused room is returned only when it is more than a
    // quarter of the pool: giving it back copies the whole pool, about a fifth of the reading
    // time of a table made mostly of strings (the level table), where a twentieth of the room
    // is left over.
    std::vector<char> release() {
        while (waiting_ != 0) {
            internOldest();
        }
        if (bytes_.capacity() - bytes_.size() > bytes_.capacity() / 4) {
            bytes_.shrink_to_fit();
        }
        return std::move(bytes_);
    }

private:
    static constexpr std::size_t kSmallestCapacity = 16;
    // How many strings wait for their slot: enough to cover the memory latency behind the
    // parsing of a few cells.
    static constexpr std::size_t kAhead = 16;

    // Offset 0 (the empty string, never looked up) marks a free slot. Offsets fit 32 bits: a
    // table's text is shorter than 2 GiB.
    struct Slot {
        std::uint32_t offset = 0;
        std::uint32_t hash = 0;
    };

    struct Pending {
        std::string_view text;
        std::uint32_t hash = 0;
        std::size_t cell = 0;
    };

    void internOldest() {
        const Pending& oldest = pending_[first_];
        Slot& slot = find(oldest.text, oldest.hash);
        if (slot.offset == 0) {
            slot = {static_cast<std::uint32_t>(bytes_.size()), oldest.hash};
            bytes_.insert(bytes_.end(), oldest.text.begin(), oldest.text.end());
            bytes_.push_back('\0');
        }
        cells_[oldest.cell].llValue = slot.offset;
        first_ = (first_ + 1) % kAhead;
        --waiting_;
    }

    // The slot holding `text`, or the free slot where it belongs.
    Slot& find(std::string_view text, std::uint32_t hash) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.offset == 0 || (slot.hash == hash && holds(slot.offset, text))) {
                return slot;
            }
        }
    }

    // Pooled strings contain no NUL, so a match of the bytes followed by the terminator is
    // the whole string.
    bool holds(std::uint32_t offset, std::string_view text) const {
        return offset + text.size() < bytes_.size() &&
               std::memcmp(bytes_.data() + offset, text.data(), text.size()) == 0 &&
               bytes_[offset + text.size()] == '\0';
    }

    std::vector<char> bytes_;
    std::vector<Slot> slots_;
    std::vector<FIELD>& cells_;
    std::array<Pending, kAhead> pending_;
    std::size_t first_ = 0;
    std::size_t waiting_ = 0;
};

CDataTable::CDataTable(const char* fileName, CTableSystem* owner)
    : fileName_(fileName != nullptr ? fileName : ""), owner_(owner) {
    if (fileName_.size() > MAX_FILE_NAME) {
        fileName_.resize(MAX_FILE_NAME);
    }
}

CDataTable::~CDataTable() = default;

bool CDataTable::Initial() {
    return OpenFromTXT(fileName_.c_str());
}

bool CDataTable::InitFromMemory(const char* data, int length) {
    if (data == nullptr || length < 0) {
        return false;
    }
    return OpenFromMemory(data, data + length, fileName_.c_str());
}

std::string CDataTable::TableKey() {
    return tableCipher().getKey();
}

bool CDataTable::DecipherFileText(const std::string& fileText, std::string& plainText) {
    return tableCipher().decrypt(fileText, plainText);
}

bool CDataTable::DecipherFile(const std::string& fullPath, std::string& plainText) {
    return DecipherFile(fullPath, TableKey(), plainText);
}

bool CDataTable::DecipherFile(const std::string& fullPath, const std::string& key,
                              std::string& plainText) {
    plainText.clear();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        fullPath.empty() ? nullptr : std::fopen(fullPath.c_str(), "rb"), &std::fclose);
    if (!file) {
        return false;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(fullPath, ec);
    plainText.resize(ec ? 0 : static_cast<std::size_t>(size / 2));
    // A block stays in the processor's caches between its read and its deciphering. A digit
    // left over from an odd-sized read starts the next block.
    std::vector<char> block(kFileBlockBytes);
    Rc4Keystream stream(key);
    std::size_t done = 0;
    std::size_t carried = 0;
    while (true) {
        const std::size_t got =
            std::fread(block.data() + carried, 1, block.size() - carried, file.get());
        if (got == 0) {
            break;
        }
        const std::size_t digits = carried + got;
        const std::size_t count = digits / 2;
        if (plainText.size() < done + count) {
            plainText.resize(done + count);  // the file grew since its size was taken
        }
        if (!HexCipher::decryptPiece(stream, block.data(), count, plainText.data() + done)) {
            plainText.clear();
            return false;
        }
        done += count;
        carried = digits % 2;
        if (carried != 0) {
            block[0] = block[digits - 1];
        }
    }
    if (std::ferror(file.get()) != 0 || carried != 0) {
        plainText.clear();
        return false;
    }
    plainText.resize(done);
    return true;
}

bool CDataTable::OpenFromTXT(const char* fileName) {
    if (fileName == nullptr) {
        return false;
    }
    std::string plain;
    if (!DecipherFile(FileHelp::fullPathForReading(fileName), plain)) {
        return false;
    }
    return OpenFromMemory(plain.data(), plain.data() + plain.size(), fileName);
}

bool CDataTable::OpenFromMemory(const char* begin, const char* end, const char* fileName) {
    if (begin == nullptr || end < begin) {
        return false;
    }
    if (fileName != nullptr && fileName != fileName_.c_str()) {
        fileName_.assign(fileName, std::min(std::strlen(fileName), MAX_FILE_NAME));
    }
    Clear();
    bool loaded = IsBinaryForm(begin, end) ? OpenFromMemoryImpl_Binary(begin, end)
                                           : OpenFromMemoryImpl_Text(begin, end);
    if (!loaded) {
        Clear();
    }
    return loaded;
}

bool CDataTable::IsBinaryForm(const char* begin, const char* end) {
    return end - begin > 15 && readLittleEndian32(begin) == BINARY_MAGIC;
}

void CDataTable::Clear() {
    colTypes_.clear();
    rowCount_ = 0;
    colCount_ = 0;
    cells_.clear();
    stringPool_.clear();
    idIndex_.clear();
    indexedCol_ = -1;
}

bool CDataTable::_GetLineFromMemory(const char*& cursor, const char* end, std::string_view& line) {
    if (cursor >= end || *cursor == '\0') {
        return false;
    }
    const char* stop = cursor;
    while (stop < end && *stop != '\0' && *stop != '\n' && *stop != '\r') {
        ++stop;
    }
    line = std::string_view(cursor, static_cast<std::size_t>(stop - cursor));
    while (stop < end && (*stop == '\n' || *stop == '\r')) {
        ++stop;
    }
    cursor = stop;
    return true;
}

void CDataTable::_ConvertStringToVector(std::string_view text, std::vector<std::string_view>& out,
                                        std::string_view separator, bool anyOf, bool skipEmpty) {
    out.clear();
    if (text.empty() || separator.empty()) {
        if (!text.empty()) {
            out.push_back(text);
        }
        return;
    }
    std::size_t start = 0;
    while (true) {
        // One separator character is one memchr per cell; find_first_of would search the
        // separator set once for every character of the text.
        std::size_t at = !anyOf                  ? text.find(separator, start)
                         : separator.size() == 1 ? text.find(separator.front(), start)
                                                 : text.find_first_of(separator, start);
        std::string_view piece = text.substr(start, at == std::string_view::npos ? at : at - start);
        if (!(skipEmpty && piece.empty())) {
            out.push_back(piece);
        }
        if (at == std::string_view::npos) {
            return;
        }
        start = at + (anyOf ? 1 : separator.size());
    }
}

bool CDataTable::ReadTypeLine(std::string_view line) {
    std::vector<std::string_view> words;
    _ConvertStringToVector(line, words, "\t", true, true);
    if (words.empty()) {
        return false;
    }
    if (words.size() > static_cast<std::size_t>(MAX_COLUMNS)) {
        logger().error("[%s] %zu columns, more than %d", fileName_.c_str(), words.size(),
                       MAX_COLUMNS);
        return false;
    }
    for (std::size_t col = 0; col < words.size(); ++col) {
        int type = 0;
        while (type < kTypeCount && words[col] != kTypeWords[type]) {
            ++type;
        }
        if (type == kTypeCount) {
            logger().debug("[%s]Wrong Field Type at col %d : %.*s", fileName_.c_str(),
                           static_cast<int>(col + 1), static_cast<int>(words[col].size()),
                           words[col].data());
            return false;
        }
        colTypes_.push_back(type);
    }
    colCount_ = static_cast<std::int32_t>(colTypes_.size());
    return true;
}

bool CDataTable::OpenFromMemoryImpl_Text(const char* begin, const char* end) {
    const char* cursor = begin;
    std::string_view line;
    // The type line gives the column count and types.
    if (!_GetLineFromMemory(cursor, end, line) || !ReadTypeLine(line)) {
        return false;
    }
    // Three lines of names and notes for people.
    for (int skipped = 1; skipped < kHeaderLines; ++skipped) {
        if (!_GetLineFromMemory(cursor, end, line)) {
            return false;
        }
    }
    // Every other line that is not a comment and has a first cell is a row. The
    // data lines bound the rows, and the text bounds the strings, so both are reserved once.
    const std::size_t lineBound = countLineBreaks(cursor, end) + 1;
    const auto stringColumns =
        static_cast<std::size_t>(std::count(colTypes_.begin(), colTypes_.end(), FT_STRING));
    cells_.reserve(lineBound * static_cast<std::size_t>(colCount_));
    StringPool pool(static_cast<std::size_t>(end - cursor), lineBound * stringColumns, cells_);
    std::vector<std::string_view> pieces;
    while (_GetLineFromMemory(cursor, end, line)) {
        if (!line.empty() && line.front() == '#') {
            continue;
        }
        _ConvertStringToVector(line, pieces, "\t", true, false);
        if (pieces.empty() || pieces.front().empty()) {
            continue;
        }
        if (!AppendRow(pieces, pool)) {
            logger().error("[%s] more than %d rows or %llu cells", fileName_.c_str(), MAX_ROWS,
                           static_cast<unsigned long long>(MAX_CELLS));
            return false;
        }
    }
    // String cells point into the finished pool; then the index on column 0.
    stringPool_ = pool.release();
    for (std::int32_t col = 0; col < colCount_; ++col) {
        if (colTypes_[col] != FT_STRING) {
            continue;
        }
        for (std::size_t at = static_cast<std::size_t>(col); at < cells_.size(); at += colCount_) {
            cells_[at].pString = stringPool_.data() + cells_[at].llValue;
        }
    }
    return CreateIndex(0, fileName_.c_str());
}

bool CDataTable::AppendRow(const std::vector<std::string_view>& pieces, StringPool& pool) {
    if (rowCount_ >= MAX_ROWS || cells_.size() + static_cast<std::size_t>(colCount_) > MAX_CELLS) {
        return false;
    }
    for (std::int32_t col = 0; col < colCount_; ++col) {
        std::string_view text =
            static_cast<std::size_t>(col) < pieces.size() ? pieces[col] : std::string_view();
        cells_.push_back(ConvertCell(colTypes_[col], text));
        if (colTypes_[col] == FT_STRING) {
            pool.add(text, cells_.size() - 1);
        }
    }
    ++rowCount_;
    return true;
}

// Every cell but a string, whose offset the pool fills in.
FIELD CDataTable::ConvertCell(int type, std::string_view text) {
    FIELD cell;
    cell.llValue = 0;
    switch (type) {
        case FT_INT:
            cell.iValue = parseIntCell(text);
            break;
        case FT_FLOAT:
            cell.fValue = parseFloatCell(text);
            break;
        case FT_LONGLONG:
            cell.llValue = parseLongLongCell(text);
            break;
        case FT_SUB:
            if (owner_ != nullptr && owner_->GetMaxSubTableCount() != 0) {
                cell.iValue = owner_->InitSubFile(std::string(text).c_str());
            }
            break;
        default:
            break;
    }
    return cell;
}

bool CDataTable::OpenFromMemoryImpl_Binary(const char* begin, const char* end) {
    const std::uint64_t size = static_cast<std::uint64_t>(end - begin);
    const std::int32_t cols = readInt32(begin + 4);
    const std::int32_t rows = readInt32(begin + 8);
    const std::int32_t poolSize = readInt32(begin + 12);
    if (cols < 1 || rows < 0 || poolSize < 0 || cols > MAX_COLUMNS || rows > MAX_ROWS) {
        return false;
    }
    const std::uint64_t cellCount = static_cast<std::uint64_t>(rows) * cols;
    if (cellCount > MAX_CELLS) {
        return false;
    }
    const std::uint64_t typesSize = 4 * static_cast<std::uint64_t>(cols);
    if (size < 16 + typesSize + 8 * cellCount + static_cast<std::uint64_t>(poolSize)) {
        return false;
    }
    const char* at = begin + 16;
    for (std::int32_t col = 0; col < cols; ++col, at += 4) {
        const std::int32_t type = readInt32(at);
        if (!isBinaryColumnType(type)) {
            return false;
        }
        colTypes_.push_back(type);
    }
    colCount_ = cols;
    rowCount_ = rows;
    cells_.resize(cellCount);
    if (cellCount != 0) {
        std::memcpy(cells_.data(), at, 8 * cellCount);
    }
    at += 8 * cellCount;
    stringPool_.assign(at, at + poolSize);
    if (stringPool_.empty()) {
        stringPool_.push_back('\0');
    }
    stringPool_.back() = '\0';
    for (std::uint64_t n = 0; n < cellCount; ++n) {
        FIELD& cell = cells_[n];
        switch (colTypes_[n % cols]) {
            case FT_STRING: {
                const auto offset = static_cast<std::uint64_t>(cell.llValue);
                if (offset >= static_cast<std::uint64_t>(poolSize)) {
                    return false;
                }
                cell.pString = stringPool_.data() + offset;
                break;
            }
            case FT_DESCRIPTION:
                cell.llValue = 0;
                break;
            default:
                break;
        }
    }
    return CreateIndex(0, fileName_.c_str());
}

bool CDataTable::CreateIndex(int col, const char* fileName) {
    if (col < 0 || col >= colCount_ || col == indexedCol_) {
        return true;
    }
    idIndex_.clear();
    idIndex_.reserve(static_cast<std::size_t>(rowCount_));
    indexedCol_ = col;
    // Tables list their ids in ascending order: then the rows are the index as they come, and
    // indexing stays linear in the row count. Otherwise they are sorted by id (rows of one id
    // in file order), and the first row in file order whose id an earlier row has is refused.
    bool ascending = true;
    for (std::int32_t row = 0; row < rowCount_; ++row) {
        const std::int32_t id = cells_[static_cast<std::size_t>(row) * colCount_].iValue;
        ascending = ascending && (idIndex_.empty() || idIndex_.back().id < id);
        idIndex_.push_back({id, row});
    }
    if (ascending) {
        return true;
    }
    std::sort(idIndex_.begin(), idIndex_.end(), [](const IndexEntry& a, const IndexEntry& b) {
        return a.id != b.id ? a.id < b.id : a.row < b.row;
    });
    const IndexEntry* repeat = nullptr;
    for (std::size_t i = 1; i < idIndex_.size(); ++i) {
        if (idIndex_[i].id == idIndex_[i - 1].id && (!repeat || idIndex_[i].row < repeat->row)) {
            repeat = &idIndex_[i];
        }
    }
    if (repeat != nullptr) {
        logger().debug("[%s]Multi index at line %d(SAME:value=%d)",
                       fileName != nullptr ? fileName : "", repeat->row + 1, repeat->id);
        return false;
    }
    return true;
}

const FIELD* CDataTable::Search_Index_EQU(int key) const {
    const auto found =
        std::lower_bound(idIndex_.begin(), idIndex_.end(), key,
                         [](const IndexEntry& entry, int id) { return entry.id < id; });
    if (found == idIndex_.end() || found->id != key) {
        return nullptr;
    }
    return &cells_[static_cast<std::size_t>(found->row) * colCount_];
}

const FIELD* CDataTable::GetlineById(int id) const {
    return Search_Index_EQU(id);
}

const FIELD* CDataTable::GetLineByLineNo(unsigned n) const {
    if (n >= static_cast<unsigned>(rowCount_)) {
        return nullptr;
    }
    return &cells_[static_cast<std::size_t>(n) * colCount_];
}

const FIELD* CDataTable::Search_Posistion(int row, int col) const {
    const std::int64_t position = static_cast<std::int64_t>(row) * colCount_ + col;
    if (position < 0 || position >= static_cast<std::int64_t>(cells_.size())) {
        logger().debug("Invalid search request[rec=%d, col=%d]", row, col);
        QX_FATAL("Invalid search request");
    }
    return &cells_[static_cast<std::size_t>(position)];
}

const FIELD* CDataTable::Search_First_Column_Equ(int col, const FIELD& value) const {
    if (col < 0 || col >= colCount_) {
        return nullptr;
    }
    const int type = colTypes_[col];
    for (std::int32_t row = 0; row < rowCount_; ++row) {
        const FIELD* line = &cells_[static_cast<std::size_t>(row) * colCount_];
        const FIELD& cell = line[col];
        bool equal = false;
        switch (type) {
            case FT_FLOAT:
                equal = cell.fValue == value.fValue;
                break;
            case FT_STRING:
                equal = value.pString != nullptr && std::strcmp(cell.pString, value.pString) == 0;
                break;
            case FT_LONGLONG:
                equal = cell.llValue == value.llValue;
                break;
            default:
                equal = cell.iValue == value.iValue;
                break;
        }
        if (equal) {
            return line;
        }
    }
    return nullptr;
}

int CDataTable::GetColType(int col) const {
    if (col < 0 || col >= colCount_) {
        logger().debug("DataTable GetColType faild! Wrong nColId : %d. file name : %s", col,
                       fileName_.c_str());
        return -1;
    }
    return colTypes_[col];
}
