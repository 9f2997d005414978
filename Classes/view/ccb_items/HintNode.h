#pragma once

#include "libOrvSDK/core/OrvEventListener.h"
#include "view/common/CCBAnimNode.h"

namespace eg {
class PushButton;
}

// The hint button of the puzzle screen with the price of one hint. During a hint discount it
// shows the discounted price and the time left; when the player has done nothing for a while
// it plays an attract animation, so an idle player notices where help is.
class HintNode : public CCBAnimNode, public OrvEventListener {
public:
    static constexpr float UPDATE_INTERVAL = 1.0f;
    // Seconds without a game start or a touch before the attract animation plays.
    static constexpr int HINT_ANIM_IDLE_TIME = 10;

    void onEnter() override;
    void onExit() override;
    void registerEvents() override;
    void unRegisterEvents() override;

    // Price and attract animation, once a second while a game is shown.
    void update(float dt) override;
    void updateDiscount();
    void updateHintAnim();
    // The player did something: the idle time starts again.
    void resetHintTime();

    eg::PushButton* getHintBtn() const;
    int getLastInteractionTime() const { return m_nLastTime; }

private:
    int m_nLastTime = 0;
};
