/*
 * Shows the player's settings and changes them through the setting logic. The table in switches()
 * drives the binding of the looks, the button lookup, the drawing and the flipping, so a new
 * switch is mostly a new row. A tap or a letter key ends in flip(), which runs the row's action
 * and then redraws from the settings record. The remaining buttons open another screen, or dismiss
 * the dialog and hand over to the logic classes.
 */
#include "view/ccb_layers/SettingLayer.h"

#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "libOrvSDK/core/OrvEventManager.h"
#include "logic/LogicManager.h"
#include "logic/RateLogic.h"
#include "logic/SettingLogic.h"
#include "store/ClientStoreData.h"
#include "store/SettingData.h"
#include "view/ccb_layers/DisplaySettingLayer.h"
#include "view/common/QXConfirmLayer.h"
#include "view/common/ViewManager.h"

namespace {

std::shared_ptr<LogicManager> logics() {
    return GameRuntime::GetInstance()->getLogicManager();
}

std::shared_ptr<SettingData> settings() {
    return GameRuntime::GetInstance()->getClientStoreData()->getSettingData();
}

std::shared_ptr<SettingLogic> settingLogic() {
    return logics()->getSettingLogic();
}

// One switch: the on look while it is on, the off look otherwise.
void showSwitch(eg::Node* on, eg::Node* off, bool isOn) {
    // Either look may be null, because a scene file need not contain both.
    if (on != nullptr) {
        on->setVisible(isOn);
    }
    if (off != nullptr) {
        off->setVisible(!isOn);
    }
}

}  // namespace

const std::vector<SettingLayer::Switch>& SettingLayer::switches() {
    // The entries are plain function pointers, so the lambdas cannot capture. They fetch the
    // settings and the logic anew on each call, which lets the table be built once and shared by
    // all instances.
    static const std::vector<Switch> table = {
        {"Music", "onMusic", [] { return settings()->isMusic(); },
         [] { settingLogic()->switchMusic(); }},
        {"Sound", "onSound", [] { return settings()->isSound(); },
         [] { settingLogic()->switchSound(); }},
        {"Notification", "onNotification", [] { return settings()->isNotification(); },
         [] { settingLogic()->switchNotification(); }},
        {"Analytics", "onAnalytics", [] { return settings()->isAnalytics(); },
         [] { settingLogic()->switchAnalytics(); }},
    };
    return table;
}

SettingLayer::SettingLayer() {
    m_bRemoveOnDisappear = true;
}

void SettingLayer::assignMember(const std::string& name, eg::Node* node) {
    for (const Switch& row : switches()) {
        const std::string base = std::string("m_p") + row.member;
        // The first access creates the pair with two null looks, and bindMember() fills the one
        // whose name matches. For the row "Music" the names are "m_pMusicOn" and "m_pMusicOff".
        std::pair<eg::Node*, eg::Node*>& looks = m_looks[row.member];
        bindMember(name, node, (base + "On").c_str(), looks.first);
        bindMember(name, node, (base + "Off").c_str(), looks.second);
    }
    // The base class gets the name as well, so the node helper also knows the looks.
    CCBDialog::assignMember(name, node);
}

CCBDialog::Action SettingLayer::buttonAction(const std::string& name) {
    for (const Switch& row : switches()) {
        if (name == row.callback) {
            // The name is captured by copy because the action outlives the reference passed in.
            return [this, name] { flip(name); };
        }
    }
    return findAction<SettingLayer>(this, name,
                                    {{"onClose", &SettingLayer::onClose},
                                     {"onContact", &SettingLayer::onContact},
                                     {"onRate", &SettingLayer::onRate},
                                     {"onDisplay", &SettingLayer::onDisplay},
                                     {"onHelp", &SettingLayer::onHelp}});
}

void SettingLayer::AfterCreate() {
    // The letters go through PressCallback(), so they obey the same operability check and play the
    // same click sound as a tap on the button.
    m_keys = std::make_unique<TopDialogKeys>(this, [this](int code) { onKey(code); });
}

void SettingLayer::onKey(int code) {
    switch (code) {
        case 'M':
            PressCallback("onMusic");
            break;
        case 'S':
            PressCallback("onSound");
            break;
        case 'N':
            PressCallback("onNotification");
            break;
        // Y stands for analytics because A already opens the display settings.
        case 'Y':
            PressCallback("onAnalytics");
            break;
        case 'C':
            PressCallback("onContact");
            break;
        case 'R':
            PressCallback("onRate");
            break;
        case 'A':
            PressCallback("onDisplay");
            break;
        case 'K':
            PressCallback("onHelp");
            break;
        default:
            break;
    }
}

void SettingLayer::onDisplay() {
    // The settings dialog is not dismissed here, unlike in onContact() and onRate().
    ViewManager::GetInstance()->showDisplaySetting();
}

// The keys of every screen.
void SettingLayer::onHelp() {
    QXConfirmLayer::Show(DisplaySettingLayer::KEYS_HELP_FILE, nullptr);
}

void SettingLayer::OnLoad() {
    update();
}

void SettingLayer::update() {
    for (const Switch& row : switches()) {
        const std::pair<eg::Node*, eg::Node*>& looks = m_looks[row.member];
        showSwitch(looks.first, looks.second, row.isOn());
    }
}

void SettingLayer::flip(const std::string& callback) {
    for (const Switch& row : switches()) {
        if (callback == row.callback) {
            row.flip();
        }
    }
    // The looks are read back from the record rather than toggled, so they stay right even if the
    // action left the setting unchanged.
    update();
}

void SettingLayer::onMusic() {
    flip("onMusic");
}

void SettingLayer::onSound() {
    flip("onSound");
}

void SettingLayer::onNotification() {
    flip("onNotification");
}

void SettingLayer::onContact() {
    PlayDisappear();
    settingLogic()->contactUs();
}

void SettingLayer::onRate() {
    PlayDisappear();
    ParamGameEvent event(GameEvent::GE_RATE);
    event.strMap["from"] = "setting";
    OrvEventManager::GetInstance()->DispatchEvent(event);
    logics()->getRateLogic()->rate();
}

void SettingLayer::onClose() {
    PlayDisappear();
}
