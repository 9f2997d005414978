#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "table/FIELD.h"

class CTableSystem;

// One loaded data table: a rectangular array of typed eight-byte cells with an index on the
// integer in column 0. Tables arrive enciphered as tab-separated text (or an equivalent binary
// image), are loaded once and never change afterwards, so rows and string pointers handed out
// stay valid until the table is deleted. Each distinct string is stored once in a pool that
// the cells point into, so reading a row never copies.
class CDataTable {
public:
    enum FIELD_TYPE {
        FT_INT = 0,
        FT_FLOAT = 1,
        FT_STRING = 2,
        FT_LONGLONG = 3,
        FT_SUB = 4,
        FT_DESCRIPTION = 5,
    };

    // The first little-endian word of the binary form.
    static constexpr std::uint32_t BINARY_MAGIC = 0x5A8E3500;
    static constexpr std::size_t MAX_FILE_NAME = 255;
    // Size limits, far above every real table (a few columns, some thousand rows): a table
    // beyond any of them fails to load, so a small downloaded file cannot claim gigabytes
    // (every row is as wide as the widest the type line declares).
    static constexpr std::int32_t MAX_COLUMNS = 256;
    static constexpr std::int32_t MAX_ROWS = 262'144;
    static constexpr std::uint64_t MAX_CELLS = 2'097'152;

    // `owner` may be null: "sub" cells then hold 0 and load nothing.
    CDataTable(const char* fileName, CTableSystem* owner);
    CDataTable(const CDataTable&) = delete;
    CDataTable& operator=(const CDataTable&) = delete;

    virtual const FIELD* Search_Index_EQU(int key) const;
    // The cell at flat position row × column count + col; a position outside the cells is a
    // programming error and stops the process. Kept as spelled: bound by the virtual slot
    // order, the table tests and the fuzzer (docs/contract-names.md).
    virtual const FIELD* Search_Posistion(int row, int col) const;
    // The first row, in file order, whose cell in column `col` equals `value`.
    virtual const FIELD* Search_First_Column_Equ(int col, const FIELD& value) const;
    virtual ~CDataTable();

    bool Initial();
    bool InitFromMemory(const char* data, int length);
    bool OpenFromTXT(const char* fileName);
    bool OpenFromMemory(const char* begin, const char* end, const char* fileName);

    const FIELD* GetlineById(int id) const;
    const FIELD* GetLineByLineNo(unsigned n) const;
    int GetColType(int col) const;
    // Indexes every row by its column-0 integer; false (logged) on a repeated key.
    bool CreateIndex(int col, const char* fileName);

    const char* GetFileName() const { return fileName_.c_str(); }
    int GetRowCount() const { return rowCount_; }
    int GetColCount() const { return colCount_; }

    // True when [begin, end) holds the binary form (more than 15 bytes, the magic word first).
    static bool IsBinaryForm(const char* begin, const char* end);

    // The key of the table files: the settings' table key, or the default key without one.
    static std::string TableKey();
    // A table file as stored (lowercase hexadecimal text of the enciphered table) turned into
    // the plain table text; false when the text is not valid hexadecimal.
    static bool DecipherFileText(const std::string& fileText, std::string& plainText);
    // The plain text of the table file at `fullPath`, read and deciphered block by block, so
    // that the file's hexadecimal text is never held whole; false (and `plainText` empty) when
    // the file cannot be read or is not valid hexadecimal text.
    static bool DecipherFile(const std::string& fullPath, std::string& plainText);
    // The same under `key`, TableKey() read beforehand (by the thread that may change it).
    static bool DecipherFile(const std::string& fullPath, const std::string& key,
                             std::string& plainText);

    // Reads one line of [cursor, end): up to a zero byte, '\n', '\r' or the end, then skips the
    // line breaks that follow. False at the end of the data or at a zero byte.
    static bool _GetLineFromMemory(const char*& cursor, const char* end, std::string_view& line);
    // Splits `text` on `separator` (each of its characters when `anyOf`, else the whole
    // string), dropping empty pieces when `skipEmpty`. An empty text gives no pieces.
    static void _ConvertStringToVector(std::string_view text, std::vector<std::string_view>& out,
                                       std::string_view separator, bool anyOf, bool skipEmpty);

private:
    class StringPool;

    bool OpenFromMemoryImpl_Text(const char* begin, const char* end);
    bool OpenFromMemoryImpl_Binary(const char* begin, const char* end);
    bool ReadTypeLine(std::string_view line);
    // False when the row would take the table beyond its size limits.
    bool AppendRow(const std::vector<std::string_view>& pieces, StringPool& pool);
    FIELD ConvertCell(int type, std::string_view text);
    void Clear();

    std::string fileName_;
    CTableSystem* owner_;
    std::vector<int> colTypes_;
    std::int32_t rowCount_ = 0;
    std::int32_t colCount_ = 0;
    std::vector<FIELD> cells_;
    std::vector<char> stringPool_;
    // (id, row) of every row, by id: 8 bytes a row where a tree map took about 64.
    struct IndexEntry {
        std::int32_t id;
        std::int32_t row;
    };
    std::vector<IndexEntry> idIndex_;
    int indexedCol_ = -1;
};
