/*
 * Picks rows by arithmetic or by a scan over a table the caller passes in; it keeps no state.
 */
#include "table/TableRows.h"

#include <cstdint>

#include "table/CDataTable.h"
#include "table/TableColumns.h"

int TableRows::dailyPuzzleRow(int dayLevel, int daysFromStart, int rowCount) {
    if (rowCount <= 0) {
        return -1;
    }
    // Widened to 64 bits before multiplying, so a far-off day cannot overflow. With 10 rows, level
    // 1 one day before the start gives 1 - 5 - 1 = -5, folded below to row 5.
    const std::int64_t index = static_cast<std::int64_t>(dayLevel) + 5LL * daysFromStart - 1;
    const std::int64_t row = index % rowCount;
    return static_cast<int>(row < 0 ? row + rowCount : row);
}

float TableRows::chapterRewardAdjust(const CDataTable* table, float hints) {
    if (table == nullptr || table->GetRowCount() == 0 ||
        table->GetColCount() < ChapterRewardAdjustColumn::COUNT ||
        table->GetColType(ChapterRewardAdjustColumn::HINTS) != CDataTable::FT_INT ||
        table->GetColType(ChapterRewardAdjustColumn::RATIO) != CDataTable::FT_FLOAT) {
        return 0.0f;
    }
    // The check above leaves at least one row, so after the loop this is the match or the last
    // row.
    const FIELD* line = nullptr;
    for (unsigned row = 0; row < static_cast<unsigned>(table->GetRowCount()); ++row) {
        line = table->GetLineByLineNo(row);
        if (static_cast<float>(line[ChapterRewardAdjustColumn::HINTS].iValue) >= hints) {
            break;
        }
    }
    return line[ChapterRewardAdjustColumn::RATIO].fValue;
}
