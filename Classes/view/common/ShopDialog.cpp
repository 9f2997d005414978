/*
 * Lets the product rows of a screen be bought by touch or by keyboard. Button presses and Enter
 * both end in onBuy, which passes the button's tag to the shop logic. The row cursor holds the
 * selection: the arrow keys move it, and each frame it follows the dialog manager's focus.
 */
#include "view/common/ShopDialog.h"

#include "base/GameRuntime.h"
#include "engine/controls/PushButton.h"
#include "engine/input/KeyCode.h"
#include "logic/IAPShopLogic.h"
#include "logic/LogicManager.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/DialogFocus.h"
#include "view/common/TopDialogKeys.h"

ShopDialog::ShopDialog() = default;

ShopDialog::~ShopDialog() = default;

void ShopDialog::AfterCreate() {
    CCBDialog::AfterCreate();
    m_cursor.setRing(m_helper.TryGetVar("m_pCursor"));
    // The arrow keys move this screen's own selection; Tab moves the keyboard focus.
    setUsesArrowKeys(true);
    m_keys = std::make_unique<TopDialogKeys>(this, [this](int code) { onKey(code); });
    onEachFrame();
}

void ShopDialog::update(float) {
    const DialogFocus* focus = CCBDialogManager::GetFocus();
    m_cursor.follow(focus != nullptr ? focus->focused() : nullptr);
}

void ShopDialog::wire(eg::PushButton* buy) {
    // Earlier targets go first, so one press asks for one purchase however often a button is
    // wired.
    buy->removeTargets(eg::PushButton::TOUCH_UP_INSIDE);
    buy->addTarget(
        this,
        [this](eg::Object* sender, eg::PushButton::Event) {
            onBuy(dynamic_cast<eg::Node*>(sender));
        },
        eg::PushButton::TOUCH_UP_INSIDE);
}

void ShopDialog::setRows(std::vector<ShopRowCursor::Row> rows, std::size_t selected) {
    m_cursor.setRows(std::move(rows), selected);
}

void ShopDialog::onBuy(eg::Node* sender) {
    if (sender == nullptr || !IsCanOperate()) {
        return;
    }
    OnButtonClick(sender);
    GameRuntime::GetInstance()->getLogicManager()->getIAPShopLogic()->buyById(sender->tag());
    afterBuy(sender->tag());
}

void ShopDialog::afterBuy(int) {}

bool ShopDialog::TriggerDefault() {
    eg::PushButton* buy = m_cursor.selectedButton();
    // False means Enter found nothing to press. True means it was taken, even if onBuy then
    // declines because the screen cannot be operated.
    if (buy == nullptr || !buy->isEnabled()) {
        return false;
    }
    onBuy(buy);
    return true;
}

void ShopDialog::onKey(int code) {
    if (code != eg::KEY_UP && code != eg::KEY_DOWN) {
        return;
    }
    // The arrows choose a row: a focus ring elsewhere would claim Enter, so it goes.
    if (DialogFocus* focus = CCBDialogManager::GetFocus()) {
        focus->reset();
    }
    // Clears the "focus elsewhere" state now rather than at the next update, so move can show the
    // ring at once.
    m_cursor.follow(nullptr);
    m_cursor.move(code == eg::KEY_UP ? -1 : 1);
}
