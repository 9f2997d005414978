#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/nodes/Node.h"
#include "libOrvSDK/core/OrvIapProduct.h"

// The simulated store's payment sheet in a window: a small panel over the running scene that
// names the product and its price and asks the player to buy or cancel, the way a phone's
// store asks before it charges. Everything below it ignores touches and keys while it is up;
// Enter buys and Esc cancels, as its buttons do. Game thread only.
class StoreConfirmPanel {
public:
    // Above anything the game puts in a scene.
    static constexpr int kZOrder = (1 << 30) + 1;

    // Puts the question up; `answer` runs once with the player's choice. A question still
    // open is answered "cancel" first. Without a running scene the answer is "cancel" at once.
    void ask(const orvsdk::OrvIapProduct& product, std::function<void(bool buy)> answer);
    // Answers the open question as the buttons do; nothing when none is open.
    void answer(bool buy);

    bool isShown() const { return static_cast<bool>(curtain_); }
    eg::Node* curtain() const { return curtain_.get(); }

private:
    void onKey(int code);

    eg::Retained<eg::Node> curtain_;
    std::function<void(bool)> answer_;
};
