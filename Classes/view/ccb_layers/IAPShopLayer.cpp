/*
 * Builds the shop's rows on load, wires their buy buttons and hands them to the base class's row
 * cursor. A finished purchase comes back as a UI_CASH_BUY event, whose value picks the row the
 * coins fly from. The origin stored by show is not used until closing, when it decides whether a
 * rewarded video may follow. Over a running game the banner ad is hidden on load and requested
 * again on close.
 */
#include "view/ccb_layers/IAPShopLayer.h"

#include "base/CashBuyEvent.h"
#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "base/ViewFlyChangeEvent.h"
#include "logic/AdLogic.h"
#include "logic/IAPShopLogic.h"
#include "logic/LogicManager.h"
#include "logic/RewardedVideoLogic.h"
#include "store/ClientStoreData.h"
#include "store/UserData.h"
#include "table/GameConfig.h"
#include "view/ccb_items/IAPShopNode.h"
#include "view/ccb_items/IAPShopOfferNode.h"
#include "view/ccb_items/UserCashNode.h"
#include "view/common/ViewManager.h"

namespace {

std::shared_ptr<LogicManager> logics() {
    return GameRuntime::GetInstance()->getLogicManager();
}

// The first pack's row among the rows the cursor walks (the offer banner comes first).
std::size_t firstPackRow(bool offer) {
    return offer ? 1 : 0;
}

}  // namespace

IAPShopLayer::IAPShopLayer() {
    m_bRemoveOnDisappear = true;
}

void IAPShopLayer::show(int from) {
    m_nFrom = from;
}

void IAPShopLayer::AfterCreate() {
    ShopDialog::AfterCreate();
    if (auto* counter = dynamic_cast<UserCashNode*>(m_helper.GetVar("m_pGemNode"))) {
        counter->setFlyMode(true);
    }
}

void IAPShopLayer::registerEvents() {
    ListenOnEvent(UIDataChangeEvent::UI_CASH_BUY,
                  [this](const OrvEvent& event) { onBuySucc(event); });
}

void IAPShopLayer::unRegisterEvents() {
    StopListen(UIDataChangeEvent::UI_CASH_BUY);
}

CCBDialog::Action IAPShopLayer::buttonAction(const std::string& name) {
    return findAction<IAPShopLayer>(this, name, {{"onClose", &IAPShopLayer::onClose}});
}

void IAPShopLayer::OnLoad() {
    updateIAPShopNodes();
    if (ViewManager::GetInstance()->isGameShown()) {
        logics()->getAdLogic()->tryHideBannerAd();
    }
}

IAPShopNode* IAPShopLayer::packNode(int index) const {
    return dynamic_cast<IAPShopNode*>(m_helper.GetVar(FormatStr("m_pIAPShopNode%d", index)));
}

IAPShopOfferNode* IAPShopLayer::offerNode() const {
    // Uses TryGetVar, unlike packNode, because a shop layout without the offer banner is a normal
    // case.
    return dynamic_cast<IAPShopOfferNode*>(m_helper.TryGetVar("m_pIAPShopOfferNode"));
}

void IAPShopLayer::updateIAPShopNodes() {
    std::vector<ShopRowCursor::Row> rows;
    // The banner must be pushed before the packs, since firstPackRow counts on it being row 0.
    if (IAPShopOfferNode* offer = offerNode()) {
        offer->update();
        wire(offer->buyButton());
        rows.push_back({offer, offer->buyButton()});
    }
    for (int i = 0; i < PACK_COUNT; ++i) {
        // The layout has to provide m_pIAPShopNode0 to m_pIAPShopNode5, as every pack is used
        // directly.
        IAPShopNode* pack = packNode(i);
        pack->update(i);
        wire(pack->buyButton());
        rows.push_back({pack, pack->buyButton()});
    }
    setRows(std::move(rows), firstPackRow(offerNode() != nullptr));
}

// Values that name no row of this shop (a donation's index, say) fly nothing.
void IAPShopLayer::onBuySucc(const OrvEvent& event) {
    const auto* bought = dynamic_cast<const CashBuyEvent*>(&event);
    if (bought == nullptr) {
        return;
    }
    // The value -1 stands for the offer, and 0 to 5 is the index of a pack.
    if (bought->value == -1) {
        if (IAPShopOfferNode* offer = offerNode()) {
            ViewFlyChangeEvent::flyOneCoinFrom(offer->gem());
            offer->updateLeftTime();
        }
    } else if (bought->value >= 0 && bought->value < PACK_COUNT) {
        ViewFlyChangeEvent::flyOneCoinFrom(packNode(bought->value)->gem());
    }
}

void IAPShopLayer::onClose() {
    PlayDisappear();
    // The same condition as in OnLoad, so the banner is asked for again just where it was hidden.
    if (ViewManager::GetInstance()->isGameShown()) {
        logics()->getAdLogic()->tryShowBannerAd();
    }
    showRewardedVideoIfNeeded();
}

void IAPShopLayer::PlayDisappear() {
    // Running effects are removed before the closing animation starts, so they do not play on over
    // it.
    if (eg::Node* effects = m_helper.TryGetVar("m_pEffect")) {
        effects->removeAllChildren();
    }
    CCBDialog::PlayDisappear();
}

void IAPShopLayer::showRewardedVideoIfNeeded() {
    if (m_nFrom != FROM_MISSING_CASH) {
        return;
    }
    // Read at closing time, so cash bought in this shop counts. If hintCash is 25, a player
    // leaving with 20 can get the video and one leaving with 25 cannot.
    const int cash = GameRuntime::GetInstance()->getClientStoreData()->getUserData()->getCash();
    if (cash < GameConfig::getInstacne()->getInt("hintCash") &&
        logics()->getRewardedVideoLogic()->isShowRewardedVideo()) {
        ViewManager::GetInstance()->showRewardedVideo(0);
    }
}
