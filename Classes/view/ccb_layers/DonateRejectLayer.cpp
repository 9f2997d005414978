/*
 * Asks once more for a donation, offering the first id in the shop's donation list. Each of the
 * three buttons closes this dialog, but they differ in what they tell the rest: donating starts
 * the purchase, rejecting sends the event that makes DonateLayer close too, and the close button
 * sends nothing.
 */
#include "view/ccb_layers/DonateRejectLayer.h"

#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "base/StringHelper.h"
#include "logic/IAPShopLogic.h"
#include "logic/LogicManager.h"
#include "table/FIELD.h"
#include "table/TableColumns.h"

namespace {

std::shared_ptr<IAPShopLogic> shop() {
    return GameRuntime::GetInstance()->getLogicManager()->getIAPShopLogic();
}

void dispatchSelect(const std::string& select) {
    ParamGameEvent event(GameEvent::GE_DONATE_REJECT_LAYER);
    event.strMap["select"] = select;
    GameEvent::dispatch(event);
}

}  // namespace

DonateRejectLayer::DonateRejectLayer() {
    m_bRemoveOnDisappear = true;
}

CCBDialog::Action DonateRejectLayer::buttonAction(const std::string& name) {
    return findAction<DonateRejectLayer>(this, name,
                                         {{"onDonate", &DonateRejectLayer::onDonate},
                                          {"onReject", &DonateRejectLayer::onReject},
                                          {"onClose", &DonateRejectLayer::onClose}});
}

// Without a donation row there is nothing to offer: 0, which no row carries.
int DonateRejectLayer::getDonateIapId() const {
    const std::vector<int> ids = shop()->getDonateIds();
    return ids.empty() ? 0 : ids.front();
}

void DonateRejectLayer::OnLoad() {
    // When no row is found, the price label keeps the text the layout gave it.
    if (const FIELD* row = IAPShopLogic::rowOfId(getDonateIapId())) {
        m_helper.SetLabelText("m_pDonatePrice",
                              FormatStr("Donate %s", row[IapShopColumn::PRICE].pString));
    }
}

// Sends no rejection, so DonateLayer stays open and can celebrate the purchase when its success
// event arrives.
void DonateRejectLayer::onDonate() {
    PlayDisappear();
    shop()->buyById(getDonateIapId());
    dispatchSelect("donate");
}

void DonateRejectLayer::onReject() {
    PlayDisappear();
    // DonateLayer listens for this event and closes itself; without it the donation pop-up would
    // remain on screen.
    GameEvent::dispatch(GameEvent(GameEvent::GE_DONATE_REJECTED));
    dispatchSelect("reject");
}

void DonateRejectLayer::onClose() {
    PlayDisappear();
}
