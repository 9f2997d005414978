#pragma once

#include "engine/core/Vec2.h"
#include "libOrvSDK/core/OrvEventListener.h"
#include "view/common/CCBAnimNode.h"

namespace eg {
class Node;
}
class OrvEvent;

// The player's cash with a coin icon. Spending shows at once; while a game is on screen a
// gain waits for its coins: they fly in from where the reward was shown and the counter then
// counts up to the new balance. Off the puzzle (flight mode off) every change shows at once.
class UserCashNode : public CCBAnimNode, public OrvEventListener {
public:
    // The per-frame update(float) stays callable beside this class's own update.
    using eg::Node::update;
    static constexpr const char* COIN_FILE = "ccbs/gfx/cash.ccbi";
    static constexpr float COUNT_DURATION = 1.0f;
    static constexpr float COUNT_EASE_RATE = 2.0f;

    void onEnter() override;
    void registerEvents() override;
    void unRegisterEvents() override;

    // The counter shows the current balance.
    void update();
    void setCash(int cash);
    // The balance changed.
    void onInfoUpdate();
    // A `UI_FLY_CASH` request: coins fly in, then the counter counts up.
    void addCash(const OrvEvent& event);
    // Flies `count` coins from `start` (world point) into the counter, one after another over
    // a second; returns the first coin's flight time.
    float playCashFlyAnim(eg::Vec2 start, eg::Node* parent, int count, float delay);
    // After `delay`, counts the label from the shown cash up to the balance.
    void addCashNum(float delay);

    int getShownCash() const { return m_nCash; }
    bool isFlyMode() const { return m_bFlyMode; }
    void setFlyMode(bool on) { m_bFlyMode = on; }

private:
    int m_nCash = 0;
    bool m_bFlyMode = true;
};
