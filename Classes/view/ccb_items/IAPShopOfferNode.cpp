/*
 * Shows the current offer's product and counts its time down while the banner is on screen. update
 * fills in the coins, price and buy tag from the product row, while updateLeftTime, run by a timer
 * between onEnter and onExit, looks after the clock and the end of the offer. The end only
 * switches the button and price off; onEnter switches them on again.
 */
#include "view/ccb_items/IAPShopOfferNode.h"

#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "base/TimeHelper.h"
#include "engine/controls/PushButton.h"
#include "logic/IAPShopLogic.h"
#include "logic/LogicManager.h"
#include "logic/OfferLogic.h"
#include "table/FIELD.h"
#include "table/TableColumns.h"

namespace {

constexpr const char* UPDATE_KEY = "IAPShopOfferNodeLeftTime";

std::shared_ptr<LogicManager> logics() {
    return GameRuntime::GetInstance()->getLogicManager();
}

}  // namespace

int IAPShopOfferNode::oldCash(int cash, int bonus) {
    // 1500 coins with 50 percent more give 1500 / 1.5 = 1000; 1000 coins with 30 percent give
    // 769.23, cut to 769.
    return static_cast<int>(static_cast<float>(cash) / (1.0f + static_cast<float>(bonus) / 100.0f));
}

void IAPShopOfferNode::onEnter() {
    CCBAnimNode::onEnter();
    // Both are restored before updateLeftTime runs, since that call may have to switch them off
    // again for an offer that is already over.
    buyButton()->setEnabled(true);
    m_helper.GetVar("m_pPrice")->setVisible(true);
    updateLeftTime();
    every(UPDATE_INTERVAL, UPDATE_KEY, [this](float) { updateLeftTime(); });
}

void IAPShopOfferNode::onExit() {
    cancel(UPDATE_KEY);
    CCBAnimNode::onExit();
}

void IAPShopOfferNode::update() {
    const int id = logics()->getOfferLogic()->getOfferIAPId();
    const FIELD* row = IAPShopLogic::rowOfId(id);
    setVisible(row != nullptr);
    // The old labels and tag stay in place but are hidden with the banner.
    if (row == nullptr) {
        return;
    }
    const int cash = row[IapShopColumn::CASH].iValue;
    SetLabelText("m_pPrice", row[IapShopColumn::PRICE].pString);
    // The table stores the total with the bonus included, so the old amount is worked back from
    // it.
    SetLabelText("m_pOldCashNum", FormatStr("%d", oldCash(cash, row[IapShopColumn::BONUS].iValue)));
    SetLabelText("m_pNewCashNum", FormatStr("%d", cash));
    m_helper.GetVar("m_pNoAd")->setVisible(row[IapShopColumn::NO_ADS].iValue != 0 &&
                                           logics()->getIAPShopLogic()->isShowNoAd());
    // The tag is the same id the row was looked up by, so the button sells the product that is
    // shown.
    buyButton()->setTag(id);
}

// Over once its time is up or it was bought: a bought offer must not sell twice.
void IAPShopOfferNode::updateLeftTime() {
    std::shared_ptr<OfferLogic> offers = logics()->getOfferLogic();
    const int left = offers->getLeftTime();
    // Exactly 0 seconds left still counts as running; the time is up from -1 on.
    if (left < 0 || !offers->isInOffer()) {
        SetLabelText("m_pLeftTime", "00:00");
        buyButton()->setEnabled(false);
        m_helper.GetVar("m_pPrice")->setVisible(false);
        return;
    }
    SetLabelText("m_pLeftTime", SecondsToTimeString(left));
}

eg::PushButton* IAPShopOfferNode::buyButton() const {
    return dynamic_cast<eg::PushButton*>(m_helper.GetVar("m_pBuy"));
}

eg::Node* IAPShopOfferNode::gem() const {
    return m_helper.GetVar("m_pGem");
}
