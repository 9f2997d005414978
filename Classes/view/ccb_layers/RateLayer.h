#pragma once

#include "view/common/CCBDialog.h"

namespace eg {
class TextNode;
}

// The invitation to rate the game. Where the store allows rewarding a rating its file shows
// the reward ("m_pCashNum"); elsewhere the file has no such label. Rating sends the player to
// the store's rating page; both buttons report the player's answer.
class RateLayer : public CCBDialog {
public:
    RateLayer();

    void assignMember(const std::string& name, eg::Node* node) override;
    // Enter rates.
    void AfterCreate() override;
    void OnLoad() override;

    void onRate();
    void onClose();

    eg::TextNode* cashNum() const { return m_pCashNum; }

protected:
    Action buttonAction(const std::string& name) override;

private:
    eg::TextNode* m_pCashNum = nullptr;
};
