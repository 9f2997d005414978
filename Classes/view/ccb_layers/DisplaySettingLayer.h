#pragma once

#include <memory>

#include "view/common/CCBDialog.h"
#include "view/common/TopDialogKeys.h"

namespace eg {
class TextNode;
}

// The display and accessibility settings, opened from the settings screen: where a found
// word's dictionary press leads, the high-contrast palette, the text size, reduced motion,
// and the keys of every screen. A row's letter key changes it as a tap does.
class DisplaySettingLayer : public CCBDialog {
public:
    // The per-frame update(float) stays callable beside this class's own update.
    using eg::Node::update;
    static constexpr const char* KEYS_HELP_FILE = "ccbs/keys_help_layer.ccbi";

    DisplaySettingLayer();

    void assignMember(const std::string& name, eg::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    // Shows every row as the display settings have it.
    void update();

    void onDictionary();
    void onContrast();
    void onTextSize();
    void onMotion();
    void onKeys();
    void onClose();

protected:
    Action buttonAction(const std::string& name) override;

private:
    void onKey(int code);

    eg::TextNode* m_pDictionaryValue = nullptr;
    eg::TextNode* m_pTextSizeValue = nullptr;
    eg::Node* m_pContrastOn = nullptr;
    eg::Node* m_pContrastOff = nullptr;
    eg::Node* m_pMotionOn = nullptr;
    eg::Node* m_pMotionOff = nullptr;
    std::unique_ptr<TopDialogKeys> m_keys;
};
