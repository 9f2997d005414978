#pragma once

#include "view/common/CCBDialog.h"

namespace eg {
class TextNode;
}

// The reward of a rewarded video watched to its end: the amount the video logic drew for
// this video, and the one button that pays it, flies a coin from "m_pCoin" to the cash counter
// and closes. Enter and Esc both press it: the dialog has no other way out.
class RewardedVideoDoneLayer : public CCBDialog {
public:
    RewardedVideoDoneLayer();

    void assignMember(const std::string& name, eg::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;

    // Pays once, flies the coin and closes.
    void onCollect();

    eg::TextNode* cashNum() const { return m_pCashNum; }
    eg::Node* coin() const { return m_pCoin; }

protected:
    Action buttonAction(const std::string& name) override;

private:
    eg::Node* m_pCoin = nullptr;
    eg::TextNode* m_pCashNum = nullptr;
    bool m_bCollected = false;
};
