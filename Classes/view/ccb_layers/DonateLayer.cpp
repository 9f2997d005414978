/*
 * Offers the donation products and reacts when one of them is paid. OnLoad() fills the cells from
 * the shop's donation ids; a finished purchase comes back as an event carrying its shop line,
 * which onBuySucc() checks before it records the donation, flies the coin and schedules the
 * thanks. The close button does not close this pop-up: it opens a follow-up, and close() runs when
 * that one reports a rejection or when the thanks are confirmed.
 */
#include "view/ccb_layers/DonateLayer.h"

#include <cstring>

#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "base/StringHelper.h"
#include "base/ViewFlyChangeEvent.h"
#include "logic/AdLogic.h"
#include "logic/DonateLogic.h"
#include "logic/IAPShopLogic.h"
#include "logic/LogicManager.h"
#include "logic/MissingRowLog.h"
#include "table/FIELD.h"
#include "table/TableColumns.h"
#include "view/ccb_items/IAPShopNode.h"
#include "view/ccb_items/UserCashNode.h"
#include "view/common/QXConfirmLayer.h"
#include "view/common/ViewManager.h"

namespace {

constexpr const char* THANKS_TIMER = "donate_succ";

std::shared_ptr<LogicManager> logics() {
    return GameRuntime::GetInstance()->getLogicManager();
}

void dispatchSelect(const std::string& select) {
    ParamGameEvent event(GameEvent::GE_DONATE_LAYER);
    event.strMap["select"] = select;
    GameEvent::dispatch(event);
}

}  // namespace

DonateLayer::DonateLayer() {
    m_bRemoveOnDisappear = true;
}

void DonateLayer::AfterCreate() {
    ShopDialog::AfterCreate();
    if (auto* counter = dynamic_cast<UserCashNode*>(m_helper.GetVar("m_pGemNode"))) {
        counter->setFlyMode(true);
    }
}

// The purchase event of the shop names the bought line, so a pack bought meanwhile is told
// apart from a donation.
void DonateLayer::registerEvents() {
    // The listener receives the base event type, so the cast and the check for an empty list come
    // before the first number is read as the shop line.
    ListenOnEvent(GameEvent::GE_IAP_SUCC, [this](const OrvEvent& event) {
        const auto* bought = dynamic_cast<const ParamGameEvent*>(&event);
        if (bought != nullptr && !bought->ints.empty()) {
            onBuySucc(bought->ints[0]);
        }
    });
    // DonateRejectLayer sends this event when the player says no there, and this pop-up then
    // leaves along with it.
    ListenOnEvent(GameEvent::GE_DONATE_REJECTED, [this](const OrvEvent&) { close(); });
}

void DonateLayer::unRegisterEvents() {
    StopListen(GameEvent::GE_IAP_SUCC);
    StopListen(GameEvent::GE_DONATE_REJECTED);
}

CCBDialog::Action DonateLayer::buttonAction(const std::string& name) {
    return findAction<DonateLayer>(this, name, {{"onClose", &DonateLayer::onClose}});
}

void DonateLayer::OnLoad() {
    // The coin counter stays hidden until a donation is paid; onBuySucc() reveals it for the
    // coin's flight.
    m_helper.GetVar("m_pGemNode")->setVisible(false);
    updateIAPShopNodes();
    // The banner is touched only while the game is shown. close() makes the same test before
    // bringing it back, so the two must be kept alike.
    if (ViewManager::GetInstance()->isGameShown()) {
        logics()->getAdLogic()->tryHideBannerAd();
    }
}

IAPShopNode* DonateLayer::donationNode(int index) const {
    return dynamic_cast<IAPShopNode*>(m_helper.GetVar(FormatStr("m_pIAPShopNode%d", index)));
}

void DonateLayer::updateIAPShopNodes() {
    const std::vector<int> ids = logics()->getIAPShopLogic()->getDonateIds();
    if (ids.size() != DONATION_COUNT) {
        QX_LOG_MISSING_ROW();
    }
    std::vector<ShopRowCursor::Row> rows;
    // With a single id, cell 0 is filled and wired while cell 1 is hidden. Both cells are still
    // added to the rows, so a row's index equals its cell's index.
    for (int i = 0; i < DONATION_COUNT; ++i) {
        IAPShopNode* cell = donationNode(i);
        cell->setVisible(static_cast<std::size_t>(i) < ids.size());
        if (static_cast<std::size_t>(i) < ids.size()) {
            cell->updateDonateById(ids[static_cast<std::size_t>(i)]);
            wire(cell->buyButton());
        }
        rows.push_back({cell, cell->buyButton()});
    }
    setRows(std::move(rows), 0);
}

void DonateLayer::afterBuy(int id) {
    dispatchSelect(FormatStr("IapId:%d", id));
}

// `line` is the row's position in the shop table, not the product id that afterBuy() gets. The
// null test has to come first, because the type is read from the row.
void DonateLayer::onBuySucc(int line) {
    const FIELD* row = IAPShopLogic::rowAtLine(line);
    if (row == nullptr || std::strcmp(row[IapShopColumn::TYPE].pString, "donate") != 0) {
        return;
    }
    const int index = logics()->getIAPShopLogic()->getDonateIdx(line);
    logics()->getDonateLogic()->buySucc();
    m_helper.GetVar("m_pGemNode")->setVisible(true);
    // A donation without a cell of its own, such as index 2 with two cells, is still recorded and
    // thanked, but no coin flies since there is no cell to start from.
    if (index < DONATION_COUNT) {
        ViewFlyChangeEvent::flyOneCoinFrom(donationNode(index)->gem());
    }
    // The wait leaves time for the coin before the thanks cover it. Only a confirmed answer closes
    // this pop-up; any other leaves it open.
    once(THANKS_DELAY, THANKS_TIMER, [this](float) {
        QXConfirmLayer::Show(THANKS_FILE, [this](bool confirmed) {
            if (confirmed) {
                close();
            }
        });
    });
}

// Leaves this pop-up in place under the follow-up, so the player can still return to the
// donations.
void DonateLayer::onClose() {
    ViewManager::GetInstance()->showDonateReject();
    dispatchSelect("reject");
}

void DonateLayer::close() {
    if (eg::Node* effects = m_helper.TryGetVar("m_pEffect")) {
        effects->removeAllChildren();
    }
    // The banner comes back before the pop-up goes: closing it opens the next queued pop-up
    // at once, and one that hides the banner must have the last word.
    if (ViewManager::GetInstance()->isGameShown()) {
        logics()->getAdLogic()->tryShowBannerAd();
    }
    PlayDisappear();
}
