/*
 * Shows a text by making the layer visible and starting its "show" timeline; hide only turns
 * visibility off.
 */
#include "view/common/TipLayer.h"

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
    bindMember(name, node, "m_pMsg", m_pMsg);
    CCBDialog::assignMember(name, node);
}

void TipLayer::show(const std::string& text) {
    setVisible(true);
    // A scene file without "m_pMsg" still plays the timeline, just without setting a text.
    if (m_pMsg != nullptr) {
        m_pMsg->setText(text);
    }
    PlayAnimation("show");
}

void TipLayer::hide() {
    setVisible(false);
}
