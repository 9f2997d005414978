#pragma once

#include <string>

#include "view/common/CCBDialog.h"

// The donation follow-up, asked once when the donation pop-up is closed: donate the first
// donation after all, or say no (which closes both pop-ups); its own close button leaves the
// donation pop-up open.
class DonateRejectLayer : public CCBDialog {
public:
    DonateRejectLayer();

    void OnLoad() override;
    // The row id of the donation this pop-up offers.
    int getDonateIapId() const;

    void onDonate();
    void onReject();
    void onClose();

protected:
    Action buttonAction(const std::string& name) override;
};
