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

namespace {

std::shared_ptr<LogicManager> logics() {
    return GameRuntime::GetInstance()->getLogicManager();
}

// One switch: the on look while it is on, the off look otherwise.
void showSwitch(eg::Node* on, eg::Node* off, bool isOn) {
    if (on != nullptr) {
        on->setVisible(isOn);
    }
    if (off != nullptr) {
        off->setVisible(!isOn);
    }
}

}  // namespace

SettingLayer::SettingLayer() {
    m_bRemoveOnDisappear = true;
}

void SettingLayer::assignMember(const std::string& name, eg::Node* node) {
    bindMember(name, node, "m_pMusicOn", m_pMusicOn);
    bindMember(name, node, "m_pMusicOff", m_pMusicOff);
    bindMember(name, node, "m_pSoundOn", m_pSoundOn);
    bindMember(name, node, "m_pSoundOff", m_pSoundOff);
    bindMember(name, node, "m_pNotificationOn", m_pNotificationOn);
    bindMember(name, node, "m_pNotificationOff", m_pNotificationOff);
    bindMember(name, node, "m_pAnalyticsOn", m_pAnalyticsOn);
    bindMember(name, node, "m_pAnalyticsOff", m_pAnalyticsOff);
    CCBDialog::assignMember(name, node);
}

CCBDialog::Action SettingLayer::buttonAction(const std::string& name) {
    return findAction<SettingLayer>(this, name,
                                    {{"onClose", &SettingLayer::onClose},
                                     {"onMusic", &SettingLayer::onMusic},
                                     {"onSound", &SettingLayer::onSound},
                                     {"onNotification", &SettingLayer::onNotification},
                                     {"onAnalytics", &SettingLayer::onAnalytics},
                                     {"onContact", &SettingLayer::onContact},
                                     {"onRate", &SettingLayer::onRate}});
}

void SettingLayer::OnLoad() {
    update();
}

void SettingLayer::update() {
    std::shared_ptr<SettingData> settings =
        GameRuntime::GetInstance()->getClientStoreData()->getSettingData();
    showSwitch(m_pMusicOn, m_pMusicOff, settings->isMusic());
    showSwitch(m_pSoundOn, m_pSoundOff, settings->isSound());
    showSwitch(m_pNotificationOn, m_pNotificationOff, settings->isNotification());
    showSwitch(m_pAnalyticsOn, m_pAnalyticsOff, settings->isAnalytics());
}

void SettingLayer::onMusic() {
    logics()->getSettingLogic()->switchMusic();
    update();
}

void SettingLayer::onSound() {
    logics()->getSettingLogic()->switchSound();
    update();
}

void SettingLayer::onNotification() {
    logics()->getSettingLogic()->switchNotification();
    update();
}

void SettingLayer::onAnalytics() {
    logics()->getSettingLogic()->switchAnalytics();
    update();
}

void SettingLayer::onContact() {
    PlayDisappear();
    logics()->getSettingLogic()->contactUs();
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
