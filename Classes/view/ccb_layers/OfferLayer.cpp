/*
 * Shows the running offer and counts its time down. OnLoad hides the game's banner, picks the
 * texts from the offer's shop row and starts the frame updates, each of which refreshes the time
 * label. A purchase is only requested here; its result comes back as an event, and onBuySucc then
 * closes the layer through leave, the same way the close button does.
 */
#include "view/ccb_layers/OfferLayer.h"

#include <cstring>

#include "base/CashBuyEvent.h"
#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "base/TimeHelper.h"
#include "base/UIDataChangeEvent.h"
#include "base/ViewFlyChangeEvent.h"
#include "logic/AdLogic.h"
#include "logic/IAPShopLogic.h"
#include "logic/LogicManager.h"
#include "logic/OfferLogic.h"
#include "table/FIELD.h"
#include "table/TableColumns.h"
#include "view/ccb_items/IAPShopOfferNode.h"
#include "view/common/ViewManager.h"

namespace {

std::shared_ptr<LogicManager> logics() {
    return GameRuntime::GetInstance()->getLogicManager();
}

// Checks the same condition as OnLoad does before hiding the banner, so the banner is only asked
// for over a game.
void showBannerIfGameShown() {
    if (ViewManager::GetInstance()->isGameShown()) {
        logics()->getAdLogic()->tryShowBannerAd();
    }
}

}  // namespace

OfferLayer::OfferLayer() {
    m_bRemoveOnDisappear = true;
}

void OfferLayer::registerEvents() {
    // The callback holds a plain pointer to this layer, so unRegisterEvents must be called before
    // the layer is gone.
    ListenOnEvent(UIDataChangeEvent::UI_CASH_BUY,
                  [this](const OrvEvent& event) { onBuySucc(event); });
}

void OfferLayer::unRegisterEvents() {
    StopListen(UIDataChangeEvent::UI_CASH_BUY);
}

CCBDialog::Action OfferLayer::buttonAction(const std::string& name) {
    return findAction<OfferLayer>(
        this, name, {{"onBuy", &OfferLayer::onBuy}, {"onClose", &OfferLayer::onClose}});
}

void OfferLayer::OnLoad() {
    if (ViewManager::GetInstance()->isGameShown()) {
        logics()->getAdLogic()->tryHideBannerAd();
    }
    // All four texts start hidden, so a missing row or a type other than the two known ones shows
    // no title at all.
    for (const char* member :
         {"m_pBeginnerTitle", "m_pBeginnerDesc", "m_pSaleTitle", "m_pSaleDesc"}) {
        setShown(member, false);
    }
    const FIELD* row = IAPShopLogic::rowOfId(logics()->getOfferLogic()->getOfferIAPId());
    if (row != nullptr) {
        const char* kind = row[IapShopColumn::TYPE].pString;
        // The text is compared and not the pointer, so the row's type must be a real string and
        // not null.
        const bool beginner = std::strcmp(kind, "beginner") == 0;
        const bool sale = std::strcmp(kind, "sale") == 0;
        setShown("m_pBeginnerTitle", beginner);
        setShown("m_pBeginnerDesc", beginner);
        setShown("m_pSaleTitle", sale);
        setShown("m_pSaleDesc", sale);
        const int cash = row[IapShopColumn::CASH].iValue;
        const int bonus = row[IapShopColumn::BONUS].iValue;
        // Needs both the row's own flag and the shop logic's consent, so a row with the flag can
        // still show no mark.
        setShown("m_pNoAd", row[IapShopColumn::NO_ADS].iValue != 0 &&
                                logics()->getIAPShopLogic()->isShowNoAd());
        // The doubled percent sign prints a single one: a bonus of 50 becomes "50%".
        m_helper.SetLabelText("m_pExtra", FormatStr("%d%%", bonus));
        // Worked out by the shop item's own function from the same cash and bonus, so both places
        // follow one formula.
        m_helper.SetLabelText("m_pOldCash",
                              FormatStr("%d", IAPShopOfferNode::oldCash(cash, bonus)));
        m_helper.SetLabelText("m_pNewCash", FormatStr("%d", cash));
        m_helper.SetLabelText("m_pPrice", row[IapShopColumn::PRICE].pString);
    }
    updateLeftTime();
    onEachFrame();
}

void OfferLayer::update(float) {
    updateLeftTime();
}

void OfferLayer::updateLeftTime() {
    const int left = logics()->getOfferLogic()->getLeftTime();
    // Zero still counts as running and is shown as a time; only a negative value ends the offer.
    if (left < 0) {
        stopEachFrame();
        PlayDisappear();
        return;
    }
    m_helper.SetLabelText("m_pLeftTime", SecondsToTimeString(left));
}

void OfferLayer::onBuy() {
    // Nothing closes here: the layer stays open until the purchase event arrives, so a purchase
    // that brings no event leaves the offer on screen.
    logics()->getIAPShopLogic()->buyById(logics()->getOfferLogic()->getOfferIAPId());
}

// Only an offer product's purchase (value -1) is this pop-up's; a late report of a pack
// bought before leaves it open.
void OfferLayer::onBuySucc(const OrvEvent& event) {
    const auto* bought = dynamic_cast<const CashBuyEvent*>(&event);
    // The cast gives null for another event class, and testing that first keeps value from being
    // read through null.
    if (bought == nullptr || bought->value != -1) {
        return;
    }
    // The coin's flight starts from a node of this layer, so it must be set off before leave
    // begins the closing.
    ViewFlyChangeEvent::flyOneCoinFrom(m_helper.GetVar("m_pCoin"));
    leave();
}

void OfferLayer::onClose() {
    leave();
}

// The banner comes back before the pop-up goes: closing it opens the next queued pop-up at
// once, and one that hides the banner must have the last word.
void OfferLayer::leave() {
    // Without this, a frame update during the closing could find the offer expired and ask for a
    // second close.
    stopEachFrame();
    showBannerIfGameShown();
    PlayDisappear();
}

// The node is used unchecked, so the scene file must carry each member that OnLoad names.
void OfferLayer::setShown(const char* member, bool shown) {
    m_helper.GetVar(member)->setVisible(shown);
}
