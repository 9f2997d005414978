#pragma once

#include "libOrvSDK/core/OrvEvent.h"

// An event about data a view shows changing (cash bought, coins flying to the counter, the
// palette). Its
// ids are small numbers beside the game events' range; each id has its own event class.
class UIDataChangeEvent : public OrvEvent {
public:
    enum Type {
        UI_CASH_BUY = 7,         // CashBuyEvent
        UI_FLY_CASH = 8,         // ViewFlyChangeEvent
        UI_PALETTE_CHANGED = 9,  // UIDataChangeEvent: the high-contrast setting changed
    };

    explicit UIDataChangeEvent(Type eventType) : OrvEvent(eventType) {}
    ~UIDataChangeEvent() override;
};
