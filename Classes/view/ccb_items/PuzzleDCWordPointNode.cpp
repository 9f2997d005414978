/*
 * Fills a pooled row of the points table: shows as many squares as the word has letters, scales
 * them and writes the score.
 */
#include "view/ccb_items/PuzzleDCWordPointNode.h"

#include "base/FatalAssert.h"
#include "base/StringHelper.h"
#include "view/common/QXCCBCache.h"

PuzzleDCWordPointNode* PuzzleDCWordPointNode::createWithCache() {
    auto* node = dynamic_cast<PuzzleDCWordPointNode*>(QXCCBCache::LoadCCB(FILE));
    QX_ASSERT(node != nullptr, "puzzle_dc_word_point should be PuzzleDCWordPointNode");
    return node;
}

void PuzzleDCWordPointNode::update(int length, int score, float scale) {
    // Squares are switched both ways because a reused row may still show another word: length 4
    // shows 0 to 3 and hides 4 to 6.
    for (int i = 0; i < MAX_CHARS; ++i) {
        m_helper.GetVar(FormatStr("m_pChar%d", i))->setVisible(i < length);
    }
    m_helper.GetVar("m_pCharScale")->setScale(scale);
    m_helper.SetLabelText("m_pScore", FormatStr("+%d", score));
}
