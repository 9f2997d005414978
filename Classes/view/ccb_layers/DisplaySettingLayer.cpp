/*
 * Shows the stored display settings as rows and changes them on a tap or a letter key. The dialog
 * keeps no copy of a setting: each change goes through DisplaySettingLogic, and update() then
 * reads the store again and redraws all the rows. Letter keys are turned into the callback names
 * that buttonAction() maps to handlers, so a key and a tap end in the same method.
 */
#include "view/ccb_layers/DisplaySettingLayer.h"

#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "engine/input/KeyCode.h"
#include "engine/nodes/TextNode.h"
#include "logic/DisplaySettingLogic.h"
#include "store/ClientStoreData.h"
#include "store/DisplaySettingData.h"
#include "view/common/QXConfirmLayer.h"

namespace {

// A switch is drawn as two nodes of which one is visible at a time. Each is checked on its own, so
// a layout with just one of them still works.
void showSwitch(eg::Node* on, eg::Node* off, bool isOn) {
    if (on != nullptr) {
        on->setVisible(isOn);
    }
    if (off != nullptr) {
        off->setVisible(!isOn);
    }
}

void setText(eg::TextNode* label, const std::string& text) {
    if (label != nullptr) {
        label->setText(text);
    }
}

}  // namespace

DisplaySettingLayer::DisplaySettingLayer() {
    m_bRemoveOnDisappear = true;
}

// The value labels and switch nodes stay null when the layout lacks them, which is why the helpers
// above check before use.
void DisplaySettingLayer::assignMember(const std::string& name, eg::Node* node) {
    bindMember(name, node, "m_pDictionaryValue", m_pDictionaryValue);
    bindMember(name, node, "m_pTextSizeValue", m_pTextSizeValue);
    bindMember(name, node, "m_pContrastOn", m_pContrastOn);
    bindMember(name, node, "m_pContrastOff", m_pContrastOff);
    bindMember(name, node, "m_pMotionOn", m_pMotionOn);
    bindMember(name, node, "m_pMotionOff", m_pMotionOff);
    CCBDialog::assignMember(name, node);
}

void DisplaySettingLayer::AfterCreate() {
    m_keys = std::make_unique<TopDialogKeys>(this, [this](int code) { onKey(code); });
}

CCBDialog::Action DisplaySettingLayer::buttonAction(const std::string& name) {
    return findAction<DisplaySettingLayer>(this, name,
                                           {{"onClose", &DisplaySettingLayer::onClose},
                                            {"onDictionary", &DisplaySettingLayer::onDictionary},
                                            {"onContrast", &DisplaySettingLayer::onContrast},
                                            {"onTextSize", &DisplaySettingLayer::onTextSize},
                                            {"onMotion", &DisplaySettingLayer::onMotion},
                                            {"onKeys", &DisplaySettingLayer::onKeys}});
}

void DisplaySettingLayer::OnLoad() {
    update();
}

// Called once on load and again after each change. It must run after the logic call, since it
// shows whatever the store holds at that moment.
void DisplaySettingLayer::update() {
    const std::shared_ptr<DisplaySettingData> settings =
        GameRuntime::GetInstance()->getClientStoreData()->getDisplaySettingData();
    setText(m_pDictionaryValue, settings->isDictionaryInGame() ? "In game" : "Browser");
    // The doubled percent sign prints as one, so a scale of 120 reads "120 %".
    setText(m_pTextSizeValue, FormatStr("%d %%", settings->getTextScale()));
    showSwitch(m_pContrastOn, m_pContrastOff, settings->isHighContrast());
    showSwitch(m_pMotionOn, m_pMotionOff, settings->isReducedMotion());
}

// The letters of the rows, as the keys help lists them.
void DisplaySettingLayer::onKey(int code) {
    // The cases are capital letters, so the codes must arrive as capitals. Each name must match an
    // entry in buttonAction() exactly; a renamed callback has to be changed in both places. Other
    // keys are ignored.
    switch (code) {
        case 'D':
            PressCallback("onDictionary");
            break;
        case 'C':
            PressCallback("onContrast");
            break;
        case 'T':
            PressCallback("onTextSize");
            break;
        case 'R':
            PressCallback("onMotion");
            break;
        case 'K':
            PressCallback("onKeys");
            break;
        default:
            break;
    }
}

void DisplaySettingLayer::onDictionary() {
    DisplaySettingLogic::switchDictionary();
    update();
}

void DisplaySettingLayer::onContrast() {
    DisplaySettingLogic::switchHighContrast();
    update();
}

void DisplaySettingLayer::onTextSize() {
    DisplaySettingLogic::nextTextScale();
    update();
}

void DisplaySettingLayer::onMotion() {
    DisplaySettingLogic::switchReducedMotion();
    update();
}

// Changes no setting, so there is no update() here, and the help needs no answer, hence the null
// callback.
void DisplaySettingLayer::onKeys() {
    QXConfirmLayer::Show(KEYS_HELP_FILE, nullptr);
}

void DisplaySettingLayer::onClose() {
    PlayDisappear();
}
