#pragma once

#include <memory>
#include <vector>

#include "view/common/CCBDialog.h"
#include "view/common/ShopRowCursor.h"

namespace eg {
class PushButton;
}
class TopDialogKeys;

// The base of the screens that list products to buy (the shop, the donation pop-up): each
// row's buy button buys the product whose row id is its tag; with the keyboard, Up and Down
// move the ring "m_pCursor" between the rows and Enter buys the selected one. The screen shows
// one keyboard mark at a time: Up and Down clear the focus ring (Tab's), and the focus on a
// row's buy button moves the row ring there.
class ShopDialog : public CCBDialog {
public:
    ShopDialog();
    ~ShopDialog() override;

    void AfterCreate() override;
    // Enter buys the selected row.
    bool TriggerDefault() override;
    // Keeps the row ring in step with the keyboard focus (one mark at a time).
    void update(float dt) override;

    // A row's buy button: buys the product whose row id is the button's tag.
    void onBuy(eg::Node* sender);
    const ShopRowCursor& cursor() const { return m_cursor; }

protected:
    // Binds `buy` to onBuy, dropping what it was bound to before.
    void wire(eg::PushButton* buy);
    // The rows the keyboard walks, top to bottom, with the one selected first.
    void setRows(std::vector<ShopRowCursor::Row> rows, std::size_t selected);
    // After a purchase of row id `id` has been asked for.
    virtual void afterBuy(int id);

private:
    void onKey(int code);

    ShopRowCursor m_cursor;
    std::unique_ptr<TopDialogKeys> m_keys;
};
