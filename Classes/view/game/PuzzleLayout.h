#pragma once

#include <string>
#include <vector>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

// The geometry of the puzzle screen, apart from any drawing: where each letter box of the
// crossword sits, where each letter sits on the circular tray, and where the letters of the
// swiped word sit in the display strip. The crossword is a table of words, one word per cell,
// each a horizontal run of square boxes; the row count is chosen so that the table's shape
// matches the area's, then the boxes are sized so the table fills the area one way and is
// spread evenly the other way. A pure calculator: callers pass words and area sizes and place
// their nodes at the results. A fresh layout object is used for each calculation.
class PuzzleLayout {
public:
    // In units of one box size.
    static constexpr float BORDER_RATIO = 0.5f;            // margin on each side of the table
    static constexpr float GAP_BETWEEN_WORD_RATIO = 0.5f;  // between columns and between rows
    static constexpr float GAP_IN_WORD_RATIO = 0.02f;      // between two boxes of one word

    // The layout of one crossword, computed once per word list. Word k lies in column
    // k / rowNum and row k % rowNum: the list fills the first column top to bottom, then the
    // next.
    struct PreInfoInBox {
        eg::Size size;   // the crossword area, in points
        int rowNum = 0;  // words per column
        int colNum = 0;
        float boxSize = 0;             // side of one letter box, in points
        float marginX = 0;             // left margin before the first column, in box sizes
        float marginY = 0;             // top margin above the first row, in box sizes
        float gapX = 0;                // gap between two columns, in box sizes
        float gapY = 0;                // gap between two rows, in box sizes
        std::vector<int> colCharNums;  // per column, the length of its longest word
    };

    // Centre and side of one tray letter.
    struct InfoInTray {
        eg::Vec2 position;
        float size = 0;
    };

    PreInfoInBox calcPreInfoInBox(const std::vector<std::string>& words, eg::Size area);
    // Centre of letter `charIndex` of word `wordIndex` (of length `wordLength`), in the area's
    // coordinates (origin bottom-left, y up).
    static eg::Vec2 calcInfoInBox(const PreInfoInBox& info, int wordIndex, int charIndex,
                                  int wordLength);

    int calcBestRowNum(const std::vector<std::string>& words, eg::Size area);
    // Width of the table in box sizes.
    float calcStandardWidthRatio(const std::vector<std::string>& words, int rows, int cols);
    // Height of the table in box sizes.
    static float calcStandardHeightRatio(int rows);
    // Per column, the length of its longest word (0 for a column without words); also kept
    // as this layout's column widths.
    const std::vector<int>& calcColWordCharNums(const std::vector<std::string>& words, int rows,
                                                int cols);

    // Letter `index` of `count` on the circle of a square tray: the first at the top, the
    // others counter-clockwise at equal angles. A tray that is not square is a programming
    // error.
    static InfoInTray calcInfoInTray(int count, int index, eg::Size traySize);
    // Letter `index` of `count`, each `letterWidth` wide, relative to the strip's centre.
    static eg::Vec2 calcInfoInDisplay(int count, int index, float letterWidth);

private:
    // ⌈n / rows⌉, the quotient taken in single precision.
    static int columnsFor(int wordCount, int rows);
    // How far an aspect ratio is from the area's, as a factor of at least 1.
    static float ratioDistance(float ratio, float areaRatio);

    std::vector<int> m_colCharNums;
};
