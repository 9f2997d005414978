#pragma once

#include <string>

#include "view/common/CCBAnimNode.h"

// The offer badge other screens carry: visible while an offer runs, with the time it has
// left; a tap opens the offer pop-up.
class OfferNode : public CCBAnimNode {
public:
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void onShowOffer();

    MenuHandler resolveMenu(const std::string& name) override;
};
