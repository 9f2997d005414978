#pragma once

#include <string>

#include "libOrvSDK/core/OrvEventListener.h"
#include "view/common/CCBDialog.h"

class OrvEvent;

// The running offer as a pop-up: the beginner or sale title, old and new coins, the bonus and
// the time left, counted down every frame. It closes itself when the offer runs out, and
// after a purchase, once its coin has set off for the counter.
class OfferLayer : public CCBDialog, public OrvEventListener {
public:
    OfferLayer();

    void registerEvents() override;
    void unRegisterEvents() override;
    void OnLoad() override;
    void update(float dt) override;

    void updateLeftTime();
    void onBuy();
    void onBuySucc(const OrvEvent& event);
    void onClose();

protected:
    Action buttonAction(const std::string& name) override;

private:
    void setShown(const char* member, bool shown);
    // Stops the count-down and closes.
    void leave();
};
