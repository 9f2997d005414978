#pragma once

#include "view/common/CCBAnimNode.h"

// One row of the daily board's points table, shown before the first word of a daily puzzle:
// a row of letter squares as long as a word and the points such a word earns. The rows of
// one board share a scale so that the longest row still fits the board's width.
class PuzzleDCWordPointNode : public CCBAnimNode {
public:
    // The per-frame update(float) stays callable beside this class's own update.
    using eg::Node::update;
    static constexpr const char* FILE = "ccbs/items/puzzle_dc_word_point.ccbi";
    // The squares the file holds: the longest word a row can show.
    static constexpr int MAX_CHARS = 7;

    // A row from the pool; its file's root must be of this class.
    static PuzzleDCWordPointNode* createWithCache();

    // Shows `length` squares (every square for longer words), scales them by `scale` and
    // labels the row with "+score".
    void update(int length, int score, float scale);
};
