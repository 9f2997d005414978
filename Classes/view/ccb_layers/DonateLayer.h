#pragma once

#include <string>

#include "libOrvSDK/core/OrvEventListener.h"
#include "view/common/ShopDialog.h"

class IAPShopNode;
class OrvEvent;

// The invitation to donate: the two donation products side by side. A donation that pays
// marks the player as a donor, flies its coin to the counter and, a second later, thanks the
// player; closing asks once more (the follow-up opens above, this pop-up stays).
class DonateLayer : public ShopDialog, public OrvEventListener {
public:
    static constexpr int DONATION_COUNT = 2;
    static constexpr float THANKS_DELAY = 1.0f;
    static constexpr const char* THANKS_FILE = "ccbs/donate_succ_layer.ccbi";

    DonateLayer();

    void AfterCreate() override;
    void registerEvents() override;
    void unRegisterEvents() override;
    void OnLoad() override;

    void updateIAPShopNodes();
    // A purchase paid; only a donation (the shop line `line`) is celebrated here.
    void onBuySucc(int line);
    void onClose();
    // Closes the pop-up for good.
    void close();

    IAPShopNode* donationNode(int index) const;

protected:
    Action buttonAction(const std::string& name) override;
    void afterBuy(int id) override;
};
