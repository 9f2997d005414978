#pragma once

#include "view/common/CCBDialog.h"

namespace eg {
class TextNode;
}

// The shape every reward pop-up shares: "m_pCashNum" shows the reward when the dialog loads,
// and its one button pays the reward through the owning logic, flies a coin from "m_pCoin" to
// the cash counter and closes the dialog. A subclass says what the reward is, how it is paid
// and which callback name its button carries.
class CashRewardLayer : public CCBDialog {
public:
    CashRewardLayer();

    void assignMember(const std::string& name, eg::Node* node) override;
    // Enter and Esc both press the paying button: it is the pop-up's only way out, so a reward
    // is never lost to a key.
    void AfterCreate() override;
    void OnLoad() override;

    // The button: pays once, flies the coin and closes.
    void onCollect();

    eg::TextNode* cashNum() const { return m_pCashNum; }
    eg::Node* coin() const { return m_pCoin; }

protected:
    // The amount the dialog shows.
    virtual int rewardCash() const = 0;
    // Pays the reward through its logic.
    virtual void pay() = 0;
    // The callback and node names of the paying button.
    virtual const char* collectCallback() const { return "onCollect"; }
    virtual const char* collectButton() const { return "collect"; }
    // After the reward is paid and the dialog is closing.
    virtual void afterCollect() {}

    Action buttonAction(const std::string& name) override;

private:
    eg::Node* m_pCoin = nullptr;
    eg::TextNode* m_pCashNum = nullptr;
    bool m_bCollected = false;
};
