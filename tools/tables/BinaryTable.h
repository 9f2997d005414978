#pragma once

#include <string>

class CDataTable;

// The binary form of a loaded table, as the game's loader reads it: a header, the column
// types, the cells as stored in memory (string cells as offsets into the pool) and the pool of
// distinct strings. Packaged tables ship in this form: loading it is a copy and a pointer
// fix-up instead of parsing text. Tables with "longlong" or "sub" columns have no binary form
// (the loader refuses 64-bit columns, and sub-table ids are only known at load time).
class BinaryTable {
public:
    // True when `table` can be written in the binary form.
    static bool canWrite(const CDataTable& table);
    // The binary image of `table`; `canWrite` must hold.
    static std::string write(const CDataTable& table);
    // True when both tables hold the same columns, rows and cell values (strings by text).
    static bool sameContent(const CDataTable& a, const CDataTable& b);
    // A loaded table as table text for people to read: the type line, three "-" lines in
    // place of the names and notes the binary form does not keep, then the rows. It compiles
    // back to the same content.
    static std::string toText(const CDataTable& table);
};
