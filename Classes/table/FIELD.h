#pragma once

#include <cstdint>

// One cell of a data table, eight bytes. Which member is valid follows from the column's type:
// `iValue` for "int" and "sub" columns, `fValue` for "float", `pString` for "string" (never
// null; an empty cell points at the table's empty string), `llValue` for "longlong".
union FIELD {
    std::int32_t iValue;
    float fValue;
    const char* pString;
    std::int64_t llValue;
};

static_assert(sizeof(FIELD) == 8, "a table cell is eight bytes");
