/*
 * Keeps the index of the selected row and redraws the ring whenever the selection or the focus
 * state changes. Indexes are checked by isShown before use, so an empty list or a hidden selection
 * gives no ring and no button.
 */
#include "view/common/ShopRowCursor.h"

#include <cstdlib>

#include "engine/controls/PushButton.h"
#include "engine/nodes/Node.h"

void ShopRowCursor::setRows(std::vector<Row> rows, std::size_t selected) {
    m_rows = std::move(rows);
    m_nSelected = selected;
    // Looks downward only. If rows 2 and 3 of four are hidden, selecting 2 ends at 4, past the
    // end: nothing is selected until move(-1) finds row 1.
    while (m_nSelected < m_rows.size() && !isShown(m_nSelected)) {
        ++m_nSelected;
    }
    place();
}

void ShopRowCursor::move(int step) {
    const int direction = step < 0 ? -1 : 1;
    const int count = static_cast<int>(m_rows.size());
    for (int left = std::abs(step); left > 0; --left) {
        // With row 1 hidden, one step down from 0 lands on 2. If no shown row lies ahead, the
        // selection stays.
        for (int next = static_cast<int>(m_nSelected) + direction; next >= 0 && next < count;
             next += direction) {
            if (isShown(static_cast<std::size_t>(next))) {
                m_nSelected = static_cast<std::size_t>(next);
                break;
            }
        }
    }
    place();
}

void ShopRowCursor::follow(const eg::Node* focused) {
    bool elsewhere = focused != nullptr;
    for (std::size_t i = 0; i < m_rows.size() && elsewhere; ++i) {
        if (isShown(i) && m_rows[i].buy == focused) {
            elsewhere = false;
            if (i != m_nSelected) {
                m_nSelected = i;
                place();
            }
        }
    }
    if (elsewhere != m_bFocusElsewhere) {
        m_bFocusElsewhere = elsewhere;
        place();
    }
}

eg::PushButton* ShopRowCursor::selectedButton() const {
    return isShown(m_nSelected) ? m_rows[m_nSelected].buy : nullptr;
}

bool ShopRowCursor::isShown(std::size_t index) const {
    return index < m_rows.size() && m_rows[index].node != nullptr &&
           m_rows[index].node->isVisible();
}

void ShopRowCursor::place() {
    if (m_pRing == nullptr) {
        return;
    }
    m_pRing->setVisible(isShown(m_nSelected) && !m_bFocusElsewhere);
    if (!isShown(m_nSelected)) {
        return;
    }
    const eg::Node* row = m_rows[m_nSelected].node;
    const eg::Size size = row->contentSize();
    m_pRing->setPosition(row->position());
    // The ring does not inherit the row's scale: a row 200 wide at scale 0.5 gives 200 * 0.5 + 12
    // = 112.
    m_pRing->setContentSize(
        {size.width * row->scale() + MARGIN, size.height * row->scale() + MARGIN});
}
