#pragma once

#include <memory>

#include "view/common/CCBDialog.h"

class TopDialogKeys;

// The hub once the daily challenge is unlocked: it starts the next regular level or today's
// daily challenge, and opens the settings, the shop, the rating and the contact mail. It
// stays on the stack under the dialogs it opens; playing closes it. Keys: Enter plays, D the
// daily challenge (or its lock notice), S the shop, Esc asks whether to leave the game.
class MainLayer : public CCBDialog {
public:
    static constexpr const char* EXIT_FILE = "ccbs/exit_layer.ccbi";
    static constexpr const char* LOCK_DC_FILE = "ccbs/lock_dc_notice.ccbi";
    static constexpr const char* CALENDAR_FILE = "ccbs/challenge_calendar_layer.ccbi";

    MainLayer();
    ~MainLayer() override;

    void assignMember(const std::string& name, eg::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;

    void onPlay();
    void onDailyChallenge();
    void onLockedDailyChallenge();
    void onSetting();
    void onIAPShop();
    void onRate();
    void onContact();

protected:
    Action buttonAction(const std::string& name) override;

private:
    void onKey(int code);

    eg::Node* m_pContact = nullptr;
    eg::Node* m_pRate = nullptr;
    eg::Node* m_pDCNode = nullptr;
    eg::Node* m_pDCNotStarted = nullptr;
    eg::Node* m_pLockDCNode = nullptr;
    std::unique_ptr<TopDialogKeys> m_keys;
};
