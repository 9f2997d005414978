#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "view/common/CCBDialog.h"
#include "view/common/TopDialogKeys.h"

// The player's switches (music, sound, notifications, analytics), the contact mail and the
// rating page; opened from the pause menu and the main screen. Each switch shows its on or its
// off look and takes effect at once; the settings record saves every change. The switches are
// one table (`switches()`): a row of the file per entry, found by its member names.
class SettingLayer : public CCBDialog {
public:
    // The per-frame update(float) stays callable beside this class's own update.
    using eg::Node::update;
    // One switch: the file's "m_p<member>On" / "m_p<member>Off" looks, the callback of its
    // row, whether it is on, and what flipping it does.
    struct Switch {
        const char* member;
        const char* callback;
        bool (*isOn)();
        void (*flip)();
    };
    static const std::vector<Switch>& switches();

    SettingLayer();

    void assignMember(const std::string& name, eg::Node* node) override;
    void OnLoad() override;
    // Shows each switch as the settings record has it.
    void update();

    void onMusic();
    void onSound();
    void onNotification();
    void onContact();
    void onRate();
    // The display and accessibility settings.
    void onDisplay();
    void onHelp();
    void AfterCreate() override;
    void onClose();

protected:
    Action buttonAction(const std::string& name) override;

private:
    // Flips the switch whose row is bound to `callback` and shows the new state.
    void flip(const std::string& callback);

    // The row letters: M, S and N flip the switches, A opens the display settings.
    void onKey(int code);

    std::unique_ptr<TopDialogKeys> m_keys;
    // Each switch's on and off looks, by member name.
    std::map<std::string, std::pair<eg::Node*, eg::Node*>> m_looks;
};
