#pragma once

#include "view/common/CCBAnimNode.h"

namespace eg {
class PushButton;
}
union FIELD;

// One product row of the shop and the donation pop-up: its picture, coins, bonus, badges,
// no-ads mark and the buy button, whose tag is the product's row id. The screen that holds the
// row wires the button and celebrates the purchase from the row's coin.
class IAPShopNode : public CCBAnimNode {
public:
    // The per-frame update(float) stays callable beside this class's own update.
    using eg::Node::update;
    // Shows the pack on table line `index` (the shop's first six lines); a line that is
    // missing hides the row.
    void update(int index);
    // Shows the donation product `id` with its "Donate" price; an id without a picture of its
    // own stops the game.
    void updateDonateById(int id);

    eg::PushButton* buyButton() const;
    // Where the coin flight of a purchase starts.
    eg::Node* gem() const;

private:
    // Fills the row from `row`, showing pack picture `picture`; false (row hidden) without
    // a row.
    bool showRow(const FIELD* row, int picture);
    void setShown(const char* member, bool shown);
};
