/*
 * Runs the hub screen: its buttons and its letter keys end in the same handlers. The scene file's
 * nodes are bound by name, OnLoad then sets which of them are visible, and later presses come in
 * through the buttonAction table or, from the keyboard, through onKey, which presses a button by
 * its callback or its name. Handlers that start a puzzle begin closing this layer first, while
 * those that open a dialog leave it in place. Whether the daily challenge is unlocked or finished
 * is asked of its logic at each use and not stored here.
 */
#include "view/ccb_layers/MainLayer.h"

#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "base/StringHelper.h"
#include "engine/input/KeyCode.h"
#include "game/GameCtrl.h"
#include "libOrvSDK/core/OrvEventManager.h"
#include "logic/DailyChallengeLogic.h"
#include "logic/LogicManager.h"
#include "logic/RateLogic.h"
#include "logic/SettingLogic.h"
#include "table/GameConfig.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/QXConfirmLayer.h"
#include "view/common/TopDialogKeys.h"
#include "view/common/ViewManager.h"

namespace {

// The shop's "opened from the main screen".
constexpr int kShopFromMain = 1;

std::shared_ptr<LogicManager> logics() {
    return GameRuntime::GetInstance()->getLogicManager();
}

std::shared_ptr<DailyChallengeLogic> dailyChallenge() {
    return logics()->getDailyChallengeLogic();
}

// A member the scene file does not carry stays null, so it is skipped here and OnLoad needs no
// checks of its own.
void showNode(eg::Node* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

}  // namespace

MainLayer::MainLayer() {
    m_bRemoveOnDisappear = true;
}

// Defaulted here and not in the header, because destroying m_keys needs the full TopDialogKeys
// type, which the header only declares.
MainLayer::~MainLayer() = default;

// The base class gets each name as well, including those bound above, so its own bindings keep
// working.
void MainLayer::assignMember(const std::string& name, eg::Node* node) {
    bindMember(name, node, "m_pContact", m_pContact);
    bindMember(name, node, "m_pRate", m_pRate);
    bindMember(name, node, "m_pDCNode", m_pDCNode);
    bindMember(name, node, "m_pDCNotStarted", m_pDCNotStarted);
    bindMember(name, node, "m_pLockDCNode", m_pLockDCNode);
    CCBDialog::assignMember(name, node);
}

// onKey presses some of these entries by the same strings, so a callback renamed here must be
// renamed there and in the scene file.
CCBDialog::Action MainLayer::buttonAction(const std::string& name) {
    return findAction<MainLayer>(this, name,
                                 {{"onPlay", &MainLayer::onPlay},
                                  {"onDailyChallenge", &MainLayer::onDailyChallenge},
                                  {"onLockedDailyChallenge", &MainLayer::onLockedDailyChallenge},
                                  {"onSetting", &MainLayer::onSetting},
                                  {"onIAPShop", &MainLayer::onIAPShop},
                                  {"onRate", &MainLayer::onRate},
                                  {"onContact", &MainLayer::onContact}});
}

void MainLayer::AfterCreate() {
    CCBDialog::AfterCreate();
    // The callback holds a plain pointer to this layer; that works because the layer owns m_keys.
    m_keys = std::make_unique<TopDialogKeys>(this, [this](int code) { onKey(code); });
}

void MainLayer::OnLoad() {
    showNode(m_pContact, false);
    showNode(m_pRate, true);
    // Read once per load, so exactly one of the open and the locked node is switched on.
    const bool unlocked = dailyChallenge()->isUnlocked();
    showNode(m_pDCNode, unlocked);
    showNode(m_pLockDCNode, !unlocked);
    showNode(m_pDCNotStarted, dailyChallenge()->isTodayNotStarted());
}

void MainLayer::onPlay() {
    PlayDisappear();
    GameRuntime::GetInstance()->getGameCtrl()->startPuzzle();
}

// Today's challenge, or its calendar once today is done.
// While the calendar is not part of the game its tip answers and the main screen stays.
void MainLayer::onDailyChallenge() {
    // A finished day returns early, so today's puzzle is not started a second time. The calendar
    // call is made whether or not the calendar is available; only the closing depends on it.
    if (dailyChallenge()->isTodayFinished()) {
        if (ViewManager::isAvailable(CALENDAR_FILE)) {
            PlayDisappear();
        }
        ViewManager::GetInstance()->showDCCalendar(true);
        return;
    }
    PlayDisappear();
    GameRuntime::GetInstance()->getGameCtrl()->startDCPuzzle();
}

void MainLayer::onLockedDailyChallenge() {
    // With 20 in the config the notice begins "Complete 20 levels".
    const std::string text =
        FormatStr("Complete %d levels\n\nbefore trying Daily Challenge",
                  GameConfig::getInstacne()->getInt("dailyChallengeUnlockLevel"));
    // The notice only informs, so the answer passed to the callback is dropped.
    QXConfirmLayer::Show(LOCK_DC_FILE, text, [](bool) {});
}

void MainLayer::onSetting() {
    ViewManager::GetInstance()->showSetting();
}

void MainLayer::onIAPShop() {
    ViewManager::GetInstance()->showIAPShop(kShopFromMain);
}

void MainLayer::onRate() {
    ParamGameEvent event(GameEvent::GE_RATE);
    event.strMap["from"] = "main";
    // Listeners hear of the press before the rating itself begins, with "main" as the place it
    // came from.
    OrvEventManager::GetInstance()->DispatchEvent(event);
    logics()->getRateLogic()->rate();
}

void MainLayer::onContact() {
    logics()->getSettingLogic()->contactUs();
}

void MainLayer::onKey(int code) {
    switch (code) {
        case eg::KEY_ENTER:
        case 'P':
            PressCallback("onPlay");
            break;
        case 'D':
            // Makes the same choice OnLoad made for the visible node, but asks again at the moment
            // of the key press.
            PressCallback(dailyChallenge()->isUnlocked() ? "onDailyChallenge"
                                                         : "onLockedDailyChallenge");
            break;
        case 'S':
            PressCallback("onIAPShop");
            break;
        case 'O':
            PressCallback("onSetting");
            break;
        case 'R':
            PressNamed("rate");
            break;
        case 'C':
            PressNamed("contact");
            break;
        case eg::KEY_BACK:
        case eg::KEY_ESCAPE:
            // Back and Esc do nothing while the layer cannot be operated, so no exit question is
            // pushed then.
            if (IsCanOperate()) {
                CCBDialogManager::PushDialog(EXIT_FILE);
            }
            break;
        default:
            break;
    }
}
