#pragma once

#include <string>

#include "view/common/CCBDialog.h"

// The notice of a timed hint discount: it starts the discount and shows the old and the new
// price, the percentage off and the time the discount still runs.
class HintDiscountLayer : public CCBDialog {
public:
    HintDiscountLayer();

    void OnLoad() override;
    void update(float dt) override;
    void onConfirm();

    // The percentage a price cut from `oldPrice` to `newPrice` takes off, in single precision
    // and truncated; 0 for a price of 0.
    static int percentOff(int oldPrice, int newPrice);

protected:
    Action buttonAction(const std::string& name) override;

private:
    void showLeftTime();
};
