#pragma once

#include "view/common/CCBAnimNode.h"

namespace eg {
class PushButton;
}

// The running offer's banner at the top of the offer shop: old and new coins, the price and
// the time left, counted down once a second; when the time is up (or the offer was bought) the
// banner shows "00:00" and its buy button stops working.
class IAPShopOfferNode : public CCBAnimNode {
public:
    // The per-frame update(float) stays callable beside this class's own update.
    using eg::Node::update;
    static constexpr float UPDATE_INTERVAL = 1.0f;

    // The coins an offer of `cash` with `bonus` percent more would give without the bonus, as
    // the offer screens show it: computed in single precision and truncated.
    static int oldCash(int cash, int bonus);

    void onEnter() override;
    void onExit() override;

    // Shows the stored offer's product; a missing row hides the banner.
    void update();
    void updateLeftTime();

    eg::PushButton* buyButton() const;
    eg::Node* gem() const;
};
