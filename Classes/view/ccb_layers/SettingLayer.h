#pragma once

#include "view/common/CCBDialog.h"

// The player's switches (music, sound, notifications, analytics), the contact mail and the rating
// page; opened from the pause menu (and the main screen). Each switch shows its on or its off look.
class SettingLayer : public CCBDialog {
public:
    SettingLayer();

    void assignMember(const std::string& name, eg::Node* node) override;
    void OnLoad() override;
    // Shows each switch as the settings record has it.
    void update();

    void onMusic();
    void onSound();
    void onNotification();
    void onAnalytics();
    void onContact();
    void onRate();
    void onClose();

protected:
    Action buttonAction(const std::string& name) override;

private:
    eg::Node* m_pMusicOn = nullptr;
    eg::Node* m_pMusicOff = nullptr;
    eg::Node* m_pSoundOn = nullptr;
    eg::Node* m_pSoundOff = nullptr;
    eg::Node* m_pNotificationOn = nullptr;
    eg::Node* m_pNotificationOff = nullptr;
    eg::Node* m_pAnalyticsOn = nullptr;
    eg::Node* m_pAnalyticsOff = nullptr;
};
