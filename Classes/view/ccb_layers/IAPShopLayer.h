#pragma once

#include <string>

#include "libOrvSDK/core/OrvEventListener.h"
#include "view/common/OpenedWith.h"
#include "view/common/ShopDialog.h"

class IAPShopNode;
class IAPShopOfferNode;
class OrvEvent;

// The cash shop: six packs, with the running offer's banner on top while an offer runs. A
// tapped (or, with the keyboard, selected and entered) row starts its purchase; when the
// purchase pays, coins fly from the row to the shop's cash counter and the shop stays open.
// Opened by the game when a hint lacked cash, closing it may offer a rewarded video instead.
class IAPShopLayer : public ShopDialog, public OrvEventListener, public OpenedWith<int> {
public:
    static constexpr int PACK_COUNT = 6;
    // Where the shop was opened from.
    enum From {
        FROM_MISSING_CASH = 0,  // the game: a hint or a missed day without cash
        FROM_PLAYER = 1,        // the player's shop button
    };

    IAPShopLayer();

    void show(int from) override;
    void AfterCreate() override;
    void registerEvents() override;
    void unRegisterEvents() override;
    void OnLoad() override;

    // Fills every row from the shop table and wires its buy button.
    void updateIAPShopNodes();
    // A purchase paid: coins fly from the bought row (the offer banner for an offer).
    void onBuySucc(const OrvEvent& event);
    void onClose();
    void PlayDisappear() override;
    // After a shop the game opened for missing cash, a rewarded video when it still lacks cash.
    void showRewardedVideoIfNeeded();
    int getFrom() const { return m_nFrom; }
    IAPShopNode* packNode(int index) const;
    // Null in the shop without an offer.
    IAPShopOfferNode* offerNode() const;

protected:
    Action buttonAction(const std::string& name) override;

private:
    int m_nFrom = FROM_PLAYER;
};
