#include "view/common/TipLayer.h"

#include "engine/core/Diag.h"
#include "engine/nodes/TextNode.h"

TipLayer::TipLayer() {
    m_bRemoveOnDisappear = true;
}

bool TipLayer::init() {
    if (!CCBDialog::init()) {
        return false;
    }
    setVisible(false);
    return true;
}

void TipLayer::assignMember(const std::string& name, eg::Node* node) {
    if (name == "m_pMsg") {
        m_pMsg = dynamic_cast<eg::TextNode*>(node);
        if (m_pMsg == nullptr) {
            eg::Diag::assertion("member \"m_pMsg\" must be a label");
        }
    }
    CCBDialog::assignMember(name, node);
}

void TipLayer::show(const std::string& text) {
    setVisible(true);
    if (m_pMsg != nullptr) {
        m_pMsg->setText(text);
    }
    PlayAnimation("show");
}
