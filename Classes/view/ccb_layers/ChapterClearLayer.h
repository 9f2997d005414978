#pragma once

#include "view/common/CCBDialog.h"

namespace eg {
class TextNode;
}

// The screen after the last level of a chapter. Clearing it for the first time pays the
// chapter reward, shows it and flies a coin from it to the cash counter; replaying an old
// chapter's last level shows and pays nothing.
class ChapterClearLayer : public CCBDialog {
public:
    ChapterClearLayer();

    void assignMember(const std::string& name, eg::Node* node) override;
    ControlHandler resolveControl(const std::string& name) override;
    TimelineHandler resolveTimelineCallback(const std::string& name) override;
    void OnLoad() override;

    // The timeline's moment for the coin to leave "m_pCoin".
    void onFlyCash();
    // Acts without the operability test, like the level-clear button, but with the click.
    void onConfirm(eg::Node* sender);

    bool isRewarded() const { return m_bRewarded; }
    eg::Node* rewardNode() const { return m_pRewardNode; }
    eg::TextNode* rewardCash() const { return m_pRewardCash; }
    eg::Node* coin() const { return m_pCoin; }

private:
    eg::Node* m_pRewardNode = nullptr;
    eg::TextNode* m_pRewardCash = nullptr;
    eg::Node* m_pCoin = nullptr;
    bool m_bRewarded = false;
};
