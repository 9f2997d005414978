"""Crossword geometry of the puzzle board, as the game computes it.

The game lays a level's words out as a table of rows and columns, one word per
cell, and sizes the letter boxes so that the table fills the board area. The
generator and the validator use the same calculation to make sure every level
leaves boxes large enough to read.
"""

import math

BORDER_RATIO = 0.5
GAP_BETWEEN_WORD_RATIO = 0.5
GAP_IN_WORD_RATIO = 0.02


def column_widths(lengths, rows, cols):
    """Length of the longest word in each column (words fill columns top to bottom)."""
    widths = []
    for j in range(cols):
        part = lengths[j * rows:(j + 1) * rows]
        widths.append(max(part) if part else 0)
    return widths


def table_width(lengths, rows, cols):
    width = 2 * BORDER_RATIO + (cols - 1) * GAP_BETWEEN_WORD_RATIO
    for w in column_widths(lengths, rows, cols):
        width += w + (w - 1) * GAP_IN_WORD_RATIO
    return width


def table_height(rows):
    return 2 * BORDER_RATIO + (rows - 1) * GAP_BETWEEN_WORD_RATIO + rows


def _distance(ratio, goal):
    d = ratio / goal
    return goal / ratio if d < 1 else d


def best_row_count(lengths, area_width, area_height):
    """Number of rows whose table shape is closest to the area's shape."""
    n = len(lengths)
    goal = area_width / area_height
    best_ratio = 1000.0
    best_rows = 0
    for i in range(1, n + 1):
        cols = math.ceil(n / i)
        if n - i * (cols - 1) < i - 1:
            continue
        ratio = table_width(lengths, i, cols) / table_height(i)
        if _distance(ratio, goal) < _distance(best_ratio, goal):
            best_ratio = ratio
            best_rows = i
    if best_rows == 0:
        raise ValueError("no layout for an empty word list")
    if n >= 5 and best_rows == n:
        best_rows = (n + 1) // 2
    return best_rows


def box_size(lengths, area_width, area_height):
    """Side of one letter box, in points, for words of these lengths in this order."""
    rows = best_row_count(lengths, area_width, area_height)
    cols = math.ceil(len(lengths) / rows)
    w = table_width(lengths, rows, cols)
    h = table_height(rows)
    if w / h >= area_width / area_height:
        return area_width / w
    return area_height / h
