#pragma once

class CDataTable;

// Row choices that the catalogue itself defines, kept here so that every reader of the
// daily-puzzle and wealth tables picks the same row.
class TableRows {
public:
    // The daily-challenge puzzle row (table 9) for level `dayLevel` (1 to 5) of the day
    // `daysFromStart` calendar days after "dailyChallengeStartDate" (negative before it):
    // dayLevel + 5 × days − 1, reduced into [0, rowCount). -1 when the table has no rows.
    static int dailyPuzzleRow(int dayLevel, int daysFromStart, int rowCount);

    // The chapter reward adjustment (table 12) for a wealth of `hints` (cash ÷ "hintCash"):
    // the ratio of the first row whose bound is not below it, else of the last row; 0 for an
    // absent, empty or misshapen table.
    static float chapterRewardAdjust(const CDataTable* table, float hints);
};
