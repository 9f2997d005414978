#pragma once

#include "view/common/CCBDialog.h"

namespace eg {
class ImageNode;
class TextNode;
}  // namespace eg

// The extra-word jar opened from the puzzle screen: how full it is, what it pays, and the
// collect button once it is full (the close button until then).
class ExtraWordLayer : public CCBDialog {
public:
    ExtraWordLayer();

    void assignMember(const std::string& name, eg::Node* node) override;
    void OnLoad() override;

    // Pays the full jar, closes, and flies a coin from "m_pCoin" to the cash counter. A jar
    // that is not full (the button is hidden then) collects nothing.
    void onCollect();
    // The jar's guide pages over the open jar.
    void onHelp();
    void onClose();

    eg::ImageNode* progressBar() const { return m_pProgressBar; }
    eg::TextNode* progressInfo() const { return m_pProgressInfo; }
    eg::TextNode* rewardCash() const { return m_pRewardCash; }
    eg::Node* closeNode() const { return m_pCloseNode; }
    eg::Node* collectNode() const { return m_pCollectNode; }

protected:
    Action buttonAction(const std::string& name) override;

private:
    eg::ImageNode* m_pProgressBar = nullptr;
    eg::TextNode* m_pProgressInfo = nullptr;
    eg::TextNode* m_pRewardCash = nullptr;
    eg::Node* m_pCloseNode = nullptr;
    eg::Node* m_pCollectNode = nullptr;
    eg::Node* m_pCoin = nullptr;
};
