#pragma once

#include <string>

#include "view/common/CCBDialog.h"

namespace eg {
class TextNode;
}

// A short message that shows over everything and goes away by itself ("You've found this word
// already!"). Its "show" timeline carries the whole appearance, fading in, holding and fading
// out, so showing it again simply starts over.
class TipLayer : public CCBDialog {
public:
    TipLayer();

    bool init() override;
    void assignMember(const std::string& name, eg::Node* node) override;
    void show(const std::string& text);
    // Takes a tip still showing away at once; the next `show` brings the layer back.
    void hide();

    eg::TextNode* message() const { return m_pMsg; }

private:
    eg::TextNode* m_pMsg = nullptr;
};
