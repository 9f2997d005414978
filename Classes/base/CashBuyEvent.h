#pragma once

#include <cstdint>

#include "base/UIDataChangeEvent.h"

// Tells the shop screens that a purchase added cash. The value tells them which product:
// -1 for a beginner or sale offer, the donation index for a donation, else the product's row
// in the shop table.
class CashBuyEvent : public UIDataChangeEvent {
public:
    explicit CashBuyEvent(std::int32_t boughtValue)
        : UIDataChangeEvent(UI_CASH_BUY), value(boughtValue) {}
    ~CashBuyEvent() override;

    std::int32_t value;
};
