#pragma once

#include <cstddef>
#include <vector>

namespace eg {
class Node;
class PushButton;
}  // namespace eg

// The keyboard's choice among the product rows of a shop-like screen: an orange ring over the
// selected row, moved up and down by the arrow keys, and the buy button that Enter presses.
// Hidden rows are skipped; the ring sits in the rows' parent and takes each row's size.
class ShopRowCursor {
public:
    // Extra room the ring leaves around a row, in points.
    static constexpr float MARGIN = 12.0f;

    struct Row {
        eg::Node* node = nullptr;
        eg::PushButton* buy = nullptr;
    };

    void setRing(eg::Node* ring) { m_pRing = ring; }
    // The rows top to bottom; `selected` is chosen (or the first shown row after it).
    void setRows(std::vector<Row> rows, std::size_t selected);
    // Moves by `step` rows (negative is up), staying on the first or last shown row.
    void move(int step);
    // Keeps one mark for the keyboard: the keyboard focus on a row's buy button selects that
    // row; on another button (the close button) the ring hides, as Enter presses that button
    // then; with no focus the ring marks the selected row again.
    void follow(const eg::Node* focused);
    // The selected row's buy button, or null without a shown row.
    eg::PushButton* selectedButton() const;
    std::size_t selected() const { return m_nSelected; }

private:
    bool isShown(std::size_t index) const;
    void place();

    eg::Node* m_pRing = nullptr;
    std::vector<Row> m_rows;
    std::size_t m_nSelected = 0;
    // The keyboard focus is on a button of no row: the ring is hidden meanwhile.
    bool m_bFocusElsewhere = false;
};
