/*
 * Works out positions and sizes in units of one letter box and turns them into points at the end.
 * For the crossword, calcPreInfoInBox picks a row count, measures that table and derives the box
 * size, margins and gaps; its result is then handed to calcInfoInBox for each letter. The column
 * widths are a member that every measurement overwrites, so the order of the measurements matters.
 * The tray and display formulas are independent of all this.
 */
#include "view/game/PuzzleLayout.h"

#include <algorithm>
#include <cmath>

#include "base/FatalAssert.h"

PuzzleLayout::PreInfoInBox PuzzleLayout::calcPreInfoInBox(const std::vector<std::string>& words,
                                                          eg::Size area) {
    // Rows, columns and the table's size in box sizes.
    const int rows = calcBestRowNum(words, area);
    const int cols = columnsFor(static_cast<int>(words.size()), rows);
    // Has to run after the row count is chosen: the search leaves the column widths of its last
    // trial in m_colCharNums, and this call refills them for the chosen table before they are
    // copied below.
    const float w = calcStandardWidthRatio(words, rows, cols);
    const float h = calcStandardHeightRatio(rows);

    PreInfoInBox info;
    info.rowNum = rows;
    info.colNum = cols;
    if (w / h >= area.width / area.height) {
        // Wider than the area: the width decides; the spare height goes to the rows + 1
        // gaps above, between and below the rows.
        info.boxSize = area.width / w;
        // One value serves as margin and gap, which agrees with the measured width because
        // BORDER_RATIO and GAP_BETWEEN_WORD_RATIO are equal.
        info.marginX = info.gapX = BORDER_RATIO;
        info.marginY = info.gapY =
            (area.height / info.boxSize - static_cast<float>(rows)) / static_cast<float>(rows + 1);
    } else {
        // The height decides; the spare width goes to the cols + 1 gaps.
        info.boxSize = area.height / h;
        info.marginY = info.gapY = BORDER_RATIO;
        const float fixedGaps =
            2 * BORDER_RATIO + static_cast<float>(cols - 1) * GAP_BETWEEN_WORD_RATIO;
        // Taking the fixed gaps out of w leaves the bare words. Two columns of four letters
        // measure 9.62, of which 1.5 is gaps; in an area 11.12 boxes wide, the spare 3 is split
        // into three gaps of 1.
        info.marginX = info.gapX =
            (area.width / info.boxSize - (w - fixedGaps)) / static_cast<float>(cols + 1);
    }
    // The area and the column widths.
    info.size = area;
    info.colCharNums = m_colCharNums;
    return info;
}

eg::Vec2 PuzzleLayout::calcInfoInBox(const PreInfoInBox& info, int wordIndex, int charIndex,
                                     int wordLength) {
    // With three rows, word 4 lands in row 1 of column 1.
    const int row = wordIndex % info.rowNum;
    const int column = wordIndex / info.rowNum;
    const float b = static_cast<float>(charIndex);
    const float c = static_cast<float>(wordLength);
    float x = 0;
    if (info.colNum == 1) {
        // One column: every word is centred.
        x = info.size.width * 0.5f - (c + (c - 1) * GAP_IN_WORD_RATIO) * info.boxSize * 0.5f +
            (b + 0.5f + b * GAP_IN_WORD_RATIO) * info.boxSize;
    } else {
        // Several columns: each word starts at the left edge of its column.
        float start = info.marginX;
        for (int j = 0; j < column; ++j) {
            const float width = static_cast<float>(info.colCharNums[j]);
            start += width + width * GAP_IN_WORD_RATIO + info.gapX;
        }
        x = (start + b + 0.5f + b * GAP_IN_WORD_RATIO) * info.boxSize;
    }
    const float r = static_cast<float>(row);
    // Rows count downwards while y points up, hence the subtraction. With a height of 250, boxes
    // of 50 and margin and gap of 0.5, the three rows are centred at 200, 125 and 50.
    const float y = info.size.height - (r + info.marginY + 0.5f + r * info.gapY) * info.boxSize;
    return {x, y};
}

int PuzzleLayout::calcBestRowNum(const std::vector<std::string>& words, eg::Size area) {
    const int n = static_cast<int>(words.size());
    const float areaRatio = area.width / area.height;
    // A starting value far from ordinary shapes, so the first candidate normally replaces it.
    float bestRatio = 1000.0f;
    int bestRows = 0;
    // Every row count whose last column is not much shorter than the others; ties keep
    // the smaller row count.
    for (int i = 1; i <= n; ++i) {
        const int cols = columnsFor(n, i);
        // The last column may be at most one word short. Seven words in 3 rows leave 1 word in the
        // third column and are skipped; in 4 rows they leave 3 and are kept. One row and n rows
        // both pass, so a non-empty list has candidates.
        if (n - i * (cols - 1) < i - 1) {
            continue;
        }
        const float ratio = calcStandardWidthRatio(words, i, cols) / calcStandardHeightRatio(i);
        if (ratioDistance(ratio, areaRatio) < ratioDistance(bestRatio, areaRatio)) {
            bestRatio = ratio;
            bestRows = i;
        }
    }
    // An empty word list never enters the loop and ends up here.
    QX_ASSERT(bestRows != 0, "invalid bestRowNum");
    // A single column of five words or more is split into two columns.
    if (n >= 5 && bestRows == n) {
        // Rounding up puts the odd word in the first column: five words become 3 and 2.
        bestRows = (n + 1) / 2;
    }
    return bestRows;
}

float PuzzleLayout::calcStandardWidthRatio(const std::vector<std::string>& words, int rows,
                                           int cols) {
    float width = 2 * BORDER_RATIO + static_cast<float>(cols - 1) * GAP_BETWEEN_WORD_RATIO;
    for (int length : calcColWordCharNums(words, rows, cols)) {
        const float l = static_cast<float>(length);
        // A word of l boxes has l - 1 inner gaps, so five letters take 5.08.
        width += l + (l - 1) * GAP_IN_WORD_RATIO;
    }
    return width;
}

float PuzzleLayout::calcStandardHeightRatio(int rows) {
    const float r = static_cast<float>(rows);
    return 2 * BORDER_RATIO + (r - 1) * GAP_BETWEEN_WORD_RATIO + r;
}

const std::vector<int>& PuzzleLayout::calcColWordCharNums(const std::vector<std::string>& words,
                                                          int rows, int cols) {
    m_colCharNums.assign(static_cast<std::size_t>(cols), 0);
    for (int j = 0; j < cols; ++j) {
        // The second condition stops at the end of the list, since the last column may be short.
        // Lengths are counted in bytes, one per letter.
        for (int k = j * rows; k < j * rows + rows && k < static_cast<int>(words.size()); ++k) {
            m_colCharNums[j] = std::max(m_colCharNums[j], static_cast<int>(words[k].size()));
        }
    }
    return m_colCharNums;
}

PuzzleLayout::InfoInTray PuzzleLayout::calcInfoInTray(int count, int index, eg::Size traySize) {
    QX_ASSERT(traySize.width == traySize.height, "tray should be circle");
    const double r = traySize.width * 0.5;
    // Starts at a quarter turn, the top, and grows counter-clockwise. On a tray 300 wide with four
    // letters, letter 0 is centred at (150, 300) and letter 1 at (0, 150).
    const double angle = M_PI / 2 + (2 * M_PI / count) * index;
    InfoInTray info;
    info.position = {static_cast<float>(r + r * std::cos(angle)),
                     static_cast<float>(r + r * std::sin(angle))};
    // Six letters or more get smaller boxes to fit round the same circle.
    info.size = count <= 5 ? traySize.width / 3.0f : traySize.width / 3.5f;
    return info;
}

eg::Vec2 PuzzleLayout::calcInfoInDisplay(int count, int index, float letterWidth) {
    const float n = static_cast<float>(count);
    // The row is centred on zero: four letters 20 wide sit at -30, -10, 10 and 30.
    return {-(n * letterWidth) * 0.5f + (static_cast<float>(index) + 0.5f) * letterWidth, 0.0f};
}

int PuzzleLayout::columnsFor(int wordCount, int rows) {
    // Seven words in three rows give 2.33, rounded up to 3. The row count must be at least 1.
    return static_cast<int>(std::ceil(static_cast<float>(wordCount) / static_cast<float>(rows)));
}

float PuzzleLayout::ratioDistance(float ratio, float areaRatio) {
    const float distance = ratio / areaRatio;
    // Inverting ratios below 1 makes twice as wide and half as wide equally far off, both 2.
    return distance < 1 ? areaRatio / ratio : distance;
}
