/*
 * Feeds tab-separated text, binary images and enciphered files to CDataTable and checks the cells,
 * pointers and log lines that come out. The in-memory tests go through load(), which turns a
 * failed InitFromMemory into a null pointer, and then read rows back by id or by position. The
 * file tests use the static decipher functions or construct a table with a path and call Initial,
 * so the file roots and the key must be set first. Where the reason for a refusal matters, a
 * LogCapture is created before the load and its text is checked.
 */
#include "table/CDataTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/AppConfig.h"
#include "engine/services/Files.h"
#include "support/ReferenceCipher.h"
#include "support/SavedFileSettings.h"
#include "support/TableTestSupport.h"
#include "table/TableManager.h"

using table_test::binaryTable;
using table_test::encipherTable;
using table_test::floatCell;
using table_test::LogCapture;

namespace {

// A text table needs four header lines before its data. The first holds the type words that decide
// how cells convert; other tests fill the remaining three with "-" and still load.
const char* const kHeader =
    "int\tstring\tint\n"
    "id\tname\tcount\n"
    "row id\twhat\thow many\n"
    "notes\n";

// Returns null when the load is refused, so a test can compare with nullptr. The name is what
// appears in brackets in the log lines, as in "[dup.txt]".
std::unique_ptr<CDataTable> load(const std::string& text, const char* name = "t.txt") {
    auto table = std::make_unique<CDataTable>(name, nullptr);
    if (!table->InitFromMemory(text.data(), static_cast<int>(text.size()))) {
        return nullptr;
    }
    return table;
}

// Every row as "id|name|count" lines, for comparing two loads.
std::string dump(const CDataTable& table) {
    // Rows are read by position, so two dumps are equal only if the file order is the same too.
    // Columns are read as int, string, int, which suits only tables with the kHeader types:
    // "1\tone\t10" gives "1|one|10".
    std::string out;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const FIELD* line = table.GetLineByLineNo(static_cast<unsigned>(row));
        out += std::to_string(line[0].iValue) + "|" + line[1].pString + "|" +
               std::to_string(line[2].iValue) + "\n";
    }
    return out;
}

}  // namespace

TEST(CDataTableText, LineEndingsAndBlankLinesDoNotChangeTheTable) {
    const std::string plain = std::string(kHeader) + "1\tone\t10\n2\ttwo\t20\n3\tthree\t30\n";
    // Blank lines stand between header lines as well as between rows, so a blank line must not
    // count as one of the four header lines.
    const std::string crlf =
        "int\tstring\tint\r\nid\tname\tcount\r\n\r\nrow id\twhat\thow many\r\nnotes\r\n"
        "1\tone\t10\r\n\r\n\r\n2\ttwo\t20\r\n\n3\tthree\t30\r\n\r\n";
    // The last row has no line break after it and must still be loaded.
    const std::string cr =
        "int\tstring\tint\rid\tname\tcount\rrow id\twhat\thow many\rnotes\r"
        "1\tone\t10\r\r2\ttwo\t20\r3\tthree\t30";
    auto reference = load(plain);
    ASSERT_NE(reference, nullptr);
    // The reference is checked on its own first; otherwise two loads that lost the same rows would
    // still compare equal.
    EXPECT_EQ(reference->GetRowCount(), 3);
    EXPECT_EQ(reference->GetColCount(), 3);
    for (const std::string& variant : {crlf, cr}) {
        auto table = load(variant);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(dump(*table), dump(*reference));
    }
}

TEST(CDataTableText, CommentsAndLinesWithoutIdAreNotRows) {
    // The repeated id 7 is the third data row: the skipped lines do not advance the count.
    LogCapture log;
    const std::string text = std::string(kHeader) +
                             "5\tfive\t1\n"
                             "# 7\tcomment\t2\n"
                             "\t7\tno id\n"
                             "7\tseven\t3\n"
                             "#\n"
                             "7\tagain\t4\n";
    EXPECT_EQ(load(text, "dup.txt"), nullptr);
    // Lines are counted from 1 over data rows only: 5, 7, 7 puts the repeat at 3. Counting the
    // comments and the line without an id would give 6.
    EXPECT_EQ(log.count("[dup.txt]Multi index at line 3(SAME:value=7)"), 1) << log.text();

    // The same kinds of skipped line in a table that loads: id 7 ends up directly after id 5, at
    // position 1.
    auto table = load(std::string(kHeader) + "5\tfive\t1\n#x\n\tskip\n7\tseven\t3\n");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetRowCount(), 2);
    EXPECT_EQ(table->GetLineByLineNo(1)[0].iValue, 7);
}

TEST(CDataTableText, IdsInAnyOrderAreFoundAndTheFirstRepeatInFileOrderIsRefused) {
    struct Case {
        std::vector<int> ids;
        const char* refusal;  // the log line, or null when the table loads
    };
    const Case cases[] = {
        {{1, 2, 3, 10}, nullptr},
        {{3, 1, 2}, nullptr},
        {{40, -5, 7, 0, 39}, nullptr},
        {{9, 4, 9, 4}, "[ids.txt]Multi index at line 3(SAME:value=9)"},
        {{4, 9, 4, 9}, "[ids.txt]Multi index at line 3(SAME:value=4)"},
        {{2, 8, 5, 8, 2}, "[ids.txt]Multi index at line 4(SAME:value=8)"},
        {{1, 2, 2}, "[ids.txt]Multi index at line 3(SAME:value=2)"},
    };
    for (const Case& c : cases) {
        std::string text = kHeader;
        for (std::size_t row = 0; row < c.ids.size(); ++row) {
            // The third column holds 100 plus the row's position, so a lookup that lands on the
            // wrong row shows up even though the names are equal.
            text += std::to_string(c.ids[row]) + "\tname\t" + std::to_string(100 + row) + "\n";
        }
        LogCapture log;
        auto table = load(text, "ids.txt");
        if (c.refusal != nullptr) {
            EXPECT_EQ(table, nullptr) << c.refusal;
            EXPECT_EQ(log.count(c.refusal), 1) << log.text();
            continue;
        }
        ASSERT_NE(table, nullptr) << c.ids.size() << " ids";
        for (std::size_t row = 0; row < c.ids.size(); ++row) {
            const FIELD* line = table->GetlineById(c.ids[row]);
            ASSERT_NE(line, nullptr) << "id " << c.ids[row];
            EXPECT_EQ(line[2].iValue, static_cast<int>(100 + row)) << "id " << c.ids[row];
        }
        // None of these ids is in a loading case. For the list 40, -5, 7, 0, 39 they probe below
        // the smallest id, two gaps, and above the largest.
        for (int absent : {-6, 5, 11, 41}) {
            EXPECT_EQ(table->GetlineById(absent), nullptr) << "id " << absent;
        }
    }
}

TEST(CDataTableText, ShortLinesReadAsZeroAndEmptyAndExtraCellsAreIgnored) {
    // With three columns declared, row 1 lacks two cells, row 2 lacks one and row 3 has two too
    // many. Missing cells take the default of their column's type.
    auto table = load(std::string(kHeader) + "1\n2\tname\n3\tfull\t9\textra\tmore\n");
    ASSERT_NE(table, nullptr);
    const FIELD* first = table->GetlineById(1);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first[1].pString, "");
    EXPECT_EQ(first[2].iValue, 0);
    EXPECT_EQ(table->GetlineById(2)[2].iValue, 0);
    EXPECT_EQ(table->GetlineById(3)[2].iValue, 9);
}

TEST(CDataTableText, CellsConvertByColumnType) {
    // Hexadecimal is accepted with either case of the x and of the digits, and a leading plus sign
    // is allowed. The id 0xFFFFFFFF fills all 32 bits and reads back as -1, which is how the last
    // row is looked up. 9000000000 does not fit 32 bits, so it checks that the longlong column
    // keeps its full width.
    const std::string text =
        "int\tint\tfloat\tlonglong\tdescription\tstring\n"
        "a\tb\tc\td\te\tf\n-\n-\n"
        "1\t0x1F\t2.5\t9000000000\tany note\ttext\n"
        "2\t0X1f\t-0.125\t-9000000000\t\t\n"
        "3\t\t\t\tx\tz\n"
        "4\t-12\t1e3\t+7\t\t\n"
        "0xFFFFFFFF\t+5\t\t0\t\t\n";
    auto table = load(text);
    ASSERT_NE(table, nullptr);
    const struct {
        int id;
        int hex;
        float number;
        long long big;
    } rows[] = {{1, 31, 2.5f, 9000000000LL},
                {2, 31, -0.125f, -9000000000LL},
                {3, 0, 0.0f, 0},
                {4, -12, 1000.0f, 7},
                {-1, 5, 0.0f, 0}};
    for (const auto& expected : rows) {
        const FIELD* line = table->GetlineById(expected.id);
        ASSERT_NE(line, nullptr) << expected.id;
        EXPECT_EQ(line[1].iValue, expected.hex) << expected.id;
        EXPECT_FLOAT_EQ(line[2].fValue, expected.number) << expected.id;
        EXPECT_EQ(line[3].llValue, expected.big) << expected.id;
        // Description cells are not kept: rows 1 and 3 have text there, yet read as zero like the
        // rows where the cell is empty.
        EXPECT_EQ(line[4].llValue, 0) << expected.id;
    }
    EXPECT_EQ(table->GetColType(3), CDataTable::FT_LONGLONG);
    EXPECT_EQ(table->GetColType(4), CDataTable::FT_DESCRIPTION);
}

TEST(CDataTableText, EqualStringsShareOneCopyInOrderOfFirstAppearance) {
    auto table = load(std::string(kHeader) + "1\tbeta\n2\talpha\n3\tbeta\n4\t\n5\t\n");
    ASSERT_NE(table, nullptr);
    // These tests compare addresses, not text: sharing means that equal strings have the same
    // pointer.
    const char* beta = table->GetlineById(1)[1].pString;
    const char* alpha = table->GetlineById(2)[1].pString;
    EXPECT_EQ(table->GetlineById(3)[1].pString, beta);
    EXPECT_EQ(table->GetlineById(4)[1].pString, table->GetlineById(5)[1].pString);
    // Pool: the shared empty string, then "beta", then "alpha".
    const char* empty = table->GetlineById(4)[1].pString;
    // The empty string takes one byte, its terminator, so "beta" starts at offset 1. "beta" takes
    // five bytes with its terminator, so "alpha" starts at offset 6.
    EXPECT_EQ(beta, empty + 1);
    EXPECT_EQ(alpha, beta + std::strlen("beta") + 1);
}

// Many rows naming strings that are prefixes of one another, each named several times: every
// cell reads back its own text, and equal texts (only those) share one copy.
TEST(CDataTableText, PrefixesAndRepeatsAreToldApartAcrossManyRows) {
    std::string text = kHeader;
    std::vector<std::string> names;
    for (int row = 0; row < 600; ++row) {
        // Lengths run from 1 to 40, with an "x" at the end of every third row's name. That gives
        // 80 different names: row 0 is "wx", rows 40 and 80 are both "w", and row 120 is "wx"
        // again.
        names.push_back(std::string(1 + row % 40, 'w') + (row % 3 == 0 ? "x" : ""));
        text += std::to_string(row + 1) + "\t" + names.back() + "\n";
    }
    auto table = load(text);
    ASSERT_NE(table, nullptr);
    std::map<std::string, const char*> copies;
    for (int row = 0; row < 600; ++row) {
        const char* cell = table->GetlineById(row + 1)[1].pString;
        ASSERT_STREQ(cell, names[row].c_str()) << "row " << row + 1;
        // emplace keeps the pointer stored by the first row with this name, so each later row with
        // the same name is compared with that first copy.
        EXPECT_EQ(copies.emplace(names[row], cell).first->second, cell) << names[row];
    }
    std::set<const char*> distinct;
    for (const auto& [name, cell] : copies) {
        // insert reports false when the address is already there, which would mean that two
        // different names were given one copy.
        EXPECT_TRUE(distinct.insert(cell).second) << name;
    }
}

// Two different texts whose hashes agree in the low 32 bits (found by a birthday search among
// names of one length) stay two strings.
TEST(CDataTableText, TextsWithTheSameShortHashStayApart) {
    std::unordered_map<std::uint32_t, std::string> seen;
    std::string first;
    std::string second;
    // A million names make about 5 * 10^11 pairs over 2^32 hash values, so with a well-spread hash
    // roughly a hundred collisions are expected and the loop normally stops long before its end.
    for (int i = 0; i < 1'000'000 && first.empty(); ++i) {
        char name[16];
        // Seven digits hold every i up to 999999, so each name is eight characters long and the
        // two texts cannot be told apart by length.
        std::snprintf(name, sizeof name, "w%07d", i);
        const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
        const auto [found, added] = seen.emplace(hash, name);
        // A failed emplace leaves the earlier entry in place, so found still names the first text.
        // No name occurs twice, so the two texts differ.
        if (!added) {
            first = found->second;
            second = name;
        }
    }
    ASSERT_FALSE(first.empty()) << "no two names share a 32-bit hash";
    auto table = load(std::string(kHeader) + "1\t" + first + "\n2\t" + second + "\n3\t" + first +
                      "\n4\t" + second + "\n");
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->GetlineById(1)[1].pString, first.c_str());
    EXPECT_STREQ(table->GetlineById(2)[1].pString, second.c_str());
    // Keeping the colliding texts apart must not cost sharing: each repeat still has to find the
    // copy of its own text.
    EXPECT_EQ(table->GetlineById(3)[1].pString, table->GetlineById(1)[1].pString);
    EXPECT_EQ(table->GetlineById(4)[1].pString, table->GetlineById(2)[1].pString);
}

TEST(CDataTableText, LinesOfAnyLengthStayOneRow) {
    const std::string longText(20000, 'w');
    // The count after the long text matters as much as the text: it reads 3 only if the line was
    // not cut or split before its last cell.
    auto table = load(std::string(kHeader) + "1\t" + longText + "\t3\n2\tshort\t4\n");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetRowCount(), 2);
    EXPECT_EQ(std::string(table->GetlineById(1)[1].pString), longText);
    EXPECT_EQ(table->GetlineById(1)[2].iValue, 3);
}

TEST(CDataTableText, BadHeadersFailTheLoad) {
    LogCapture log;
    EXPECT_EQ(load("int\tstrin\tint\na\nb\nc\n1\tx\t2\n", "bad.txt"), nullptr);
    // The column in this message counts from 1, so "strin", at index 1, is reported as column 2.
    EXPECT_EQ(log.count("[bad.txt]Wrong Field Type at col 2 : strin"), 1) << log.text();
    EXPECT_EQ(load("\t\t\na\nb\nc\n1\n"), nullptr);   // no type words
    EXPECT_EQ(load("int\nnames\nnotes\n"), nullptr);  // three header lines only
    EXPECT_EQ(load(""), nullptr);
    // A header without data is a valid table with no rows, unlike empty input, which fails. Asking
    // it for row 0 gives null.
    auto headerOnly = load(kHeader);
    ASSERT_NE(headerOnly, nullptr);
    EXPECT_EQ(headerOnly->GetRowCount(), 0);
    EXPECT_EQ(headerOnly->GetLineByLineNo(0), nullptr);
}

TEST(CDataTableText, TablesBeyondTheSizeLimitsFail) {
    auto typeLine = [](int columns) {
        // Builds the type line and the three further header lines, so that the rows can follow
        // directly.
        std::string line = "int";
        for (int col = 1; col < columns; ++col) {
            line += "\tint";
        }
        return line + "\n-\n-\n-\n";
    };
    auto rows = [](int count) {
        std::string text;
        for (int row = 1; row <= count; ++row) {
            text += std::to_string(row) + "\n";
        }
        return text;
    };
    // Many columns declared and one-cell rows: every row would be padded to the full width.
    EXPECT_EQ(load(typeLine(CDataTable::MAX_COLUMNS + 1) + rows(2)), nullptr);
    // The same two rows load at exactly the limit, so the refusal above comes from the one extra
    // column.
    ASSERT_NE(load(typeLine(CDataTable::MAX_COLUMNS) + rows(2)), nullptr);
    // The largest row count whose cells still fit at full width. The division rounds down, so one
    // more row goes past MAX_CELLS even if the division leaves a remainder.
    const int widest = static_cast<int>(CDataTable::MAX_CELLS / CDataTable::MAX_COLUMNS);
    EXPECT_NE(load(typeLine(CDataTable::MAX_COLUMNS) + rows(widest)), nullptr);
    EXPECT_EQ(load(typeLine(CDataTable::MAX_COLUMNS) + rows(widest + 1)), nullptr);
    // With a single column the cell count equals the row count, so this pair tests MAX_ROWS
    // without the column limit playing a part.
    EXPECT_NE(load(typeLine(1) + rows(CDataTable::MAX_ROWS)), nullptr);
    EXPECT_EQ(load(typeLine(1) + rows(CDataTable::MAX_ROWS + 1)), nullptr);
}

TEST(CDataTableText, ADataZeroByteEndsTheTable) {
    // The zero byte is added with a counted constructor, because a literal converted to
    // std::string would end at it. load() passes the full size, so the second row does lie inside
    // the given data and is left out because of the zero byte alone.
    const std::string text =
        std::string(kHeader) + "1\ta\t1\n" + std::string(1, '\0') + "2\tb\t2\n";
    auto table = load(text);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetRowCount(), 1);
}

// Lines ended by a lone '\r' bound the rows as '\n' does: hundreds of rows, each with texts of
// their own in two columns, all read back (the string pool is sized from that bound).
TEST(CDataTableText, CarriageReturnLinesOfManyDistinctStringsAllLoad) {
    for (const char* lineBreak : {"\r", "\n", "\r\n"}) {
        std::string text = std::string("int\tstring\tint\tstring") + lineBreak + "-" + lineBreak +
                           "-" + lineBreak + "-" + lineBreak;
        // Each row brings two strings that occur nowhere else, 1400 in all, so the pool gets no
        // relief from sharing. A bound that counted only '\n' would find no lines in the '\r'
        // variant.
        for (int row = 1; row <= 700; ++row) {
            text += std::to_string(row) + "\tfirst" + std::to_string(row) + "\t" +
                    std::to_string(row * 3) + "\tsecond" + std::to_string(row) + lineBreak;
        }
        auto table = load(text);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->GetRowCount(), 700);
        for (int row = 1; row <= 700; ++row) {
            const FIELD* line = table->GetlineById(row);
            ASSERT_NE(line, nullptr) << row;
            EXPECT_EQ(std::string(line[1].pString), "first" + std::to_string(row));
            EXPECT_EQ(line[2].iValue, row * 3);
            EXPECT_EQ(std::string(line[3].pString), "second" + std::to_string(row));
        }
    }
}

// Strings of several columns enter the pool in row order, column by column, once each, whether
// a repeat follows closely or hundreds of strings later.
TEST(CDataTableText, StringsOfSeveralColumnsShareOneCopyInReadingOrder) {
    std::string text = "int\tstring\tint\tstring\n-\n-\n-\n1\tb\t7\ta\n2\ta\t8\tb\n";
    // Rows 3 to 399 add two new strings each, 794 in all, so row 400 repeats "m3" and "b" long
    // after their first appearance.
    for (int row = 3; row < 400; ++row) {
        text += std::to_string(row) + "\tn" + std::to_string(row) + "\t0\tm" + std::to_string(row) +
                "\n";
    }
    text += "400\tm3\t9\tb\n";
    auto table = load(text);
    ASSERT_NE(table, nullptr);
    const char* b = table->GetlineById(1)[1].pString;
    const char* a = table->GetlineById(1)[3].pString;
    EXPECT_EQ(a, b + 2);  // "b" first, then "a"
    EXPECT_EQ(table->GetlineById(2)[1].pString, a);
    EXPECT_EQ(table->GetlineById(2)[3].pString, b);
    EXPECT_EQ(table->GetlineById(2)[2].iValue, 8);
    const FIELD* last = table->GetlineById(400);
    // "m3" first appeared in the fourth column and is repeated in the second, so the columns share
    // one pool rather than having one each.
    EXPECT_EQ(last[1].pString, table->GetlineById(3)[3].pString);
    EXPECT_STREQ(last[1].pString, "m3");
    EXPECT_EQ(last[3].pString, b);
    EXPECT_EQ(last[2].iValue, 9);
    // "n3" takes three bytes with its terminator, and the next cell of the same row follows it
    // directly in the pool.
    EXPECT_EQ(table->GetlineById(3)[3].pString, table->GetlineById(3)[1].pString + 3);
}

TEST(CDataTableLookup, RowsByIdByNumberAndByColumnValue) {
    LogCapture log;
    const std::string text =
        "int\tstring\tfloat\tlonglong\n-\n-\n-\n"
        "10\tred\t0.5\t100\n20\tgreen\t1.5\t200\n30\tred\t2.5\t300\n";
    auto table = load(text, "look.txt");
    ASSERT_NE(table, nullptr);
    // Positions count from 0 in file order, so id 20 in the second row is at position 1.
    EXPECT_EQ(table->GetlineById(20), table->GetLineByLineNo(1));
    EXPECT_EQ(table->GetlineById(25), nullptr);
    EXPECT_EQ(table->GetLineByLineNo(3), nullptr);
    // The arguments are row, then column; the result points at the cell itself, here the second
    // cell of the third row.
    EXPECT_EQ(table->Search_Posistion(2, 1), table->GetLineByLineNo(2) + 1);

    // The key has to be filled through the member that matches the column's type: iValue for
    // column 0, pString for 1, fValue for 2 and llValue for 3.
    FIELD key;
    key.llValue = 0;
    key.iValue = 30;
    EXPECT_EQ(table->Search_First_Column_Equ(0, key), table->GetLineByLineNo(2));
    // The literal is not the table's pooled copy, so this match has to compare text rather than
    // addresses. Rows 0 and 2 both hold "red", and the first one is returned.
    key.pString = "red";
    EXPECT_EQ(table->Search_First_Column_Equ(1, key), table->GetLineByLineNo(0));
    key.pString = "blue";
    EXPECT_EQ(table->Search_First_Column_Equ(1, key), nullptr);
    key.llValue = 0;
    key.fValue = 1.5f;
    EXPECT_EQ(table->Search_First_Column_Equ(2, key), table->GetLineByLineNo(1));
    key.llValue = 300;
    EXPECT_EQ(table->Search_First_Column_Equ(3, key), table->GetLineByLineNo(2));
    // Column indexes outside 0 to 3 give null instead of reading past the row.
    EXPECT_EQ(table->Search_First_Column_Equ(4, key), nullptr);
    EXPECT_EQ(table->Search_First_Column_Equ(-1, key), nullptr);

    EXPECT_EQ(table->GetColType(1), CDataTable::FT_STRING);
    // An index out of range gives -1 and a log line; unlike the header error, this message shows
    // the index counted from 0.
    EXPECT_EQ(table->GetColType(4), -1);
    EXPECT_EQ(log.count("DataTable GetColType faild! Wrong nColId : 4. file name : look.txt"), 1);
}

TEST(CDataTableLookupDeathTest, PositionOutsideTheCellsStops) {
    auto table = load(std::string(kHeader) + "1\ta\t1\n");
    ASSERT_NE(table, nullptr);
    // The table has one row, so row 1 is just past the end, and column -1 is just before the
    // start. EXPECT_DEATH runs the call in a child process, so the test itself goes on.
    EXPECT_DEATH(table->Search_Posistion(1, 0), "Invalid search request");
    EXPECT_DEATH(table->Search_Posistion(0, -1), "Invalid search request");
}

TEST(CDataTableBinary, ExactlyTheMinimumSizeLoadsAndOneByteLessFails) {
    // One int column, one string column, two rows; the pool holds "" and "hi".
    const std::string pool("\0hi\0", 4);
    const std::string data =
        binaryTable({CDataTable::FT_INT, CDataTable::FT_STRING}, {7, 1, 9, 0}, pool, 2);
    // 16 bytes of header, 4 for each column's type and 8 for each cell, whatever its type, then
    // the pool: 16 + 8 + 32 + 4 = 60 bytes.
    ASSERT_EQ(data.size(), 2u * (8 * 2 + 4) + pool.size() + 16);
    auto table = load(data, "bin.txt");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetRowCount(), 2);
    EXPECT_STREQ(table->GetlineById(7)[1].pString, "hi");
    EXPECT_STREQ(table->GetlineById(9)[1].pString, "");
    EXPECT_EQ(load(data.substr(0, data.size() - 1)), nullptr);

    // The smallest table of all: one column, no rows, no pool.
    const std::string empty = binaryTable({CDataTable::FT_INT}, {}, "", 0);
    ASSERT_EQ(empty.size(), 20u);
    auto none = load(empty);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetRowCount(), 0);
    // 16 bytes of header and one 4-byte type make 20, so 19 bytes cut into the type of the only
    // column.
    EXPECT_EQ(load(empty.substr(0, 19)), nullptr);
}

TEST(CDataTableBinary, CellsKeepTheirTypesAndTheLastPoolByteEndsStrings) {
    // Cells are passed as 64-bit integers, so a float goes through floatCell first. The
    // description cells hold 99 and 5 here, but a loaded table reads them as 0.
    const std::string data = binaryTable({CDataTable::FT_INT, CDataTable::FT_FLOAT,
                                          CDataTable::FT_STRING, CDataTable::FT_DESCRIPTION},
                                         {1, floatCell(0.75f), 0, 99, 2, floatCell(-2.0f), 2, 5},
                                         std::string("\0ab\0cdX", 7), 2);
    auto table = load(data);
    ASSERT_NE(table, nullptr);
    EXPECT_FLOAT_EQ(table->GetlineById(1)[1].fValue, 0.75f);
    EXPECT_STREQ(table->GetlineById(1)[2].pString, "");
    EXPECT_EQ(table->GetlineById(1)[3].llValue, 0);
    // A string offset may point inside another string: offset 2 in the pool is the second letter
    // of "ab", so the cell reads "b".
    EXPECT_STREQ(table->GetlineById(2)[2].pString, "b");
    EXPECT_FLOAT_EQ(table->GetlineById(2)[1].fValue, -2.0f);
    // "cdX" runs to the end of the pool, whose last byte is forced to zero.
    const std::string tail = binaryTable({CDataTable::FT_INT, CDataTable::FT_STRING}, {1, 4},
                                         std::string("\0ab\0cdX", 7), 1);
    auto cut = load(tail);
    ASSERT_NE(cut, nullptr);
    EXPECT_STREQ(cut->GetlineById(1)[1].pString, "cd");
}

TEST(CDataTableBinary, MalformedImagesFailWithoutReadingOutside) {
    const std::string pool("\0x\0", 3);
    // Each image breaks one rule. Three need arithmetic or padding: 0x20000000 rows of 8 bytes are
    // 2^32 bytes, which wraps to 0 in 32 bits; 1LL << 40 has 32 zero low bits, so cut to 32 bits
    // it would pass as offset 0; and the zero bytes added to the image without columns lift it
    // above 16 bytes, so that it is read as binary. In the three-byte pool offset 3 is the first
    // one outside.
    const struct {
        const char* what;
        std::string data;
    } cases[] = {
        {"64-bit column",
         binaryTable({CDataTable::FT_INT, CDataTable::FT_LONGLONG}, {1, 2}, "", 1)},
        {"unknown type", binaryTable({CDataTable::FT_INT, 6}, {1, 2}, "", 1)},
        {"negative type", binaryTable({-1}, {1}, "", 1)},
        {"string offset at pool end",
         binaryTable({CDataTable::FT_INT, CDataTable::FT_STRING}, {1, 3}, pool, 1)},
        {"huge string offset",
         binaryTable({CDataTable::FT_INT, CDataTable::FT_STRING}, {1, 1LL << 40}, pool, 1)},
        {"string without pool",
         binaryTable({CDataTable::FT_INT, CDataTable::FT_STRING}, {1, 0}, "", 1)},
        {"no columns", binaryTable({}, {}, "", 0) + std::string(8, '\0')},
        {"negative rows", binaryTable({CDataTable::FT_INT}, {}, "", -1) + std::string(16, '\0')},
        {"rows beyond the data", binaryTable({CDataTable::FT_INT}, {1}, "", 0x20000000)},
        {"columns beyond the limit",
         binaryTable(std::vector<std::int32_t>(CDataTable::MAX_COLUMNS + 1, CDataTable::FT_INT),
                     std::vector<std::int64_t>(CDataTable::MAX_COLUMNS + 1, 1), "", 1)},
        {"negative pool",
         [] {
             std::string d = binaryTable({CDataTable::FT_INT}, {1}, "", 1);
             // Sets the fourth 32-bit word of the header to all ones, which is -1 as a signed
             // number.
             d[12] = d[13] = d[14] = d[15] = '\xff';
             return d;
         }()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(load(c.data), nullptr) << c.what;
    }
    // Sixteen bytes or fewer are always read as text, whatever the first word says.
    EXPECT_EQ(load(binaryTable({CDataTable::FT_INT}, {}, "", 0).substr(0, 15)), nullptr);
}

TEST(CDataTableBinary, RepeatedIdsFailAsInText) {
    LogCapture log;
    EXPECT_EQ(load(binaryTable({CDataTable::FT_INT}, {4, 5, 4}, "", 3), "b.txt"), nullptr);
    EXPECT_EQ(log.count("[b.txt]Multi index at line 3(SAME:value=4)"), 1) << log.text();
}

// Gives each test its own package and writable folders under a temporary directory, so lookups by
// relative name find only what the test has written.
class CDataTableFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Opening an output stream does not create folders, so the one for packaged tables has to
        // exist before writePackaged is called.
        std::filesystem::create_directories(root_ / "package" / "dynamic" / "tables");
        eg::Files::instance().setResourceRoot((root_ / "package").string());
        eg::Files::instance().setSearchPaths({});
        ASSERT_TRUE(eg::Files::instance().setWritablePath((root_ / "writable").string()));
        AppConfig::SECURITY_TABLE_KEY = "test-table-key";
    }

    void writePackaged(const std::string& name, const std::string& content) {
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before a table opens it.
        std::ofstream(root_ / "package" / name, std::ios::binary) << content;
    }

    // Declared first, so it is constructed before SetUp changes any setting and destroyed after
    // the temporary directory.
    testsupport::SavedFileSettings savedFiles_;
    testsupport::TempDir dir_{"datatable"};
    // Copied from dir_, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    const std::filesystem::path root_ = dir_.path();
};

TEST_F(CDataTableFile, ReadsAndDeciphersWithTheTableKey) {
    writePackaged("dynamic/tables/t.txt", encipherTable(std::string(kHeader) + "4\tfour\t44\n"));
    CDataTable table("dynamic/tables/t.txt", nullptr);
    ASSERT_TRUE(table.Initial());
    EXPECT_EQ(table.GetlineById(4)[2].iValue, 44);

    // The key is looked up at each load, so the file that has just loaded is refused once the key
    // changes.
    AppConfig::SECURITY_TABLE_KEY = "another-key";
    CDataTable wrongKey("dynamic/tables/t.txt", nullptr);
    EXPECT_FALSE(wrongKey.Initial());
}

TEST_F(CDataTableFile, MissingPlainOrNamelessFilesFail) {
    writePackaged("plain.txt", std::string(kHeader) + "1\ta\t1\n");  // not enciphered
    CDataTable plain("plain.txt", nullptr);
    EXPECT_FALSE(plain.Initial());
    CDataTable missing("dynamic/tables/none.txt", nullptr);
    EXPECT_FALSE(missing.Initial());
    EXPECT_FALSE(missing.OpenFromTXT(nullptr));
}

// A file is read and deciphered a block at a time; every size, below, at and across the block
// size, gives the bytes of the whole text deciphered at once, and what a whole text rejects
// (odd length, a bad digit far into the file) the file reader rejects too.
TEST_F(CDataTableFile, FilesDecipherBlockByBlockAsTheirWholeText) {
    const std::filesystem::path file = root_ / "block.txt";
    auto write = [&](const std::string& content) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    };
    std::string plain;
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{32767}, std::size_t{32768},
                             std::size_t{32769}, std::size_t{100001}}) {
        std::string bytes;
        for (std::size_t n = 0; n < size; ++n) {
            // n * 131 alone would repeat every 256 bytes and make all 32768-byte blocks alike.
            // Adding n / 7 stretches the repeat to 1792 bytes, which does not divide 32768, so a
            // block out of place changes the result.
            bytes += static_cast<char>((n * 131 + n / 7) & 0xff);
        }
        const std::string content = encipherTable(bytes);
        write(content);
        // plain still holds the previous size's bytes here, so the reader must replace its
        // content, not append to it.
        ASSERT_TRUE(CDataTable::DecipherFile(file.string(), plain)) << size;
        EXPECT_EQ(plain, bytes) << size;
        std::string whole;
        ASSERT_TRUE(CDataTable::DecipherFileText(content, whole));
        EXPECT_EQ(whole, bytes) << size;
    }
    const std::string long_ = encipherTable(std::string(100000, 'w'));
    std::string badDigit = long_;
    // Each byte is written as two digits, so this is the second digit of byte 75000, well after
    // the first blocks have been deciphered.
    badDigit[150001] = 'X';
    for (const std::string& bad : {long_ + "a", long_.substr(1), badDigit}) {
        write(bad);
        plain = "stale";
        EXPECT_FALSE(CDataTable::DecipherFile(file.string(), plain)) << bad.size();
        // The blocks before the bad digit must not be left behind as a partial result, and neither
        // may the old content.
        EXPECT_TRUE(plain.empty());
        EXPECT_FALSE(CDataTable::DecipherFileText(bad, plain));
    }
    EXPECT_FALSE(CDataTable::DecipherFile((root_ / "none.txt").string(), plain));
    EXPECT_FALSE(CDataTable::DecipherFile("", plain));
}

// A downloaded copy with content wins over the packaged file; an empty one does not.
TEST_F(CDataTableFile, DownloadedCopiesWinUnlessEmpty) {
    writePackaged("dynamic/tables/t.txt", encipherTable(std::string(kHeader) + "1\tpackaged\t1\n"));
    // The same relative name as the packaged file, but under the writable path.
    const std::filesystem::path downloaded = root_ / "writable" / "dynamic" / "tables" / "t.txt";
    std::filesystem::create_directories(downloaded.parent_path());
    // The empty copy comes first and is then overwritten, so both results come from the same path
    // with only the content changed.
    for (const auto& [content, expected] :
         {std::pair<std::string, std::string>{"", "packaged"},
          {encipherTable(std::string(kHeader) + "1\tdownloaded\t1\n"), "downloaded"}}) {
        std::ofstream(downloaded, std::ios::binary | std::ios::trunc) << content;
        CDataTable table("dynamic/tables/t.txt", nullptr);
        ASSERT_TRUE(table.Initial());
        EXPECT_STREQ(table.GetlineById(1)[1].pString, expected.c_str());
    }
}

// Every packaged table file deciphers, through the file reader and as whole text, to exactly
// the bytes the textbook RC4 of its digits gives, and loads.
TEST(CDataTableShippedFiles, DecipherToTheReferenceBytes) {
    // Loading the real settings replaces the global key, so the old one is kept and put back at
    // the end.
    const std::string savedKey = AppConfig::SECURITY_TABLE_KEY;
    ASSERT_TRUE(AppConfig::loadSettings(WORDLOOM_RESOURCE_DIR "/settings.json"));
    for (const TableManager::TablePath& entry : TableManager::s_allTablePath) {
        const std::string path = std::string(WORDLOOM_RESOURCE_DIR "/") + entry.path;
        std::ifstream in(path, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        // A file that cannot be opened gives an empty string here, so this check also catches a
        // missing file.
        ASSERT_FALSE(content.empty()) << path;
        // The expected bytes come from a separate implementation, so a mistake shared by both
        // CDataTable decipher functions would still be noticed.
        const std::string expected = testsupport::referenceRc4(
            AppConfig::SECURITY_TABLE_KEY, testsupport::referenceFromHex(content));
        std::string plain;
        ASSERT_TRUE(CDataTable::DecipherFile(path, plain)) << path;
        // Compared as a bool so that a mismatch prints only the path, not two whole tables.
        EXPECT_TRUE(plain == expected) << path;
        ASSERT_TRUE(CDataTable::DecipherFileText(content, plain)) << path;
        EXPECT_TRUE(plain == expected) << path;
        CDataTable table(path.c_str(), nullptr);
        EXPECT_TRUE(table.InitFromMemory(plain.data(), static_cast<int>(plain.size()))) << path;
    }
    AppConfig::SECURITY_TABLE_KEY = savedKey;
}
