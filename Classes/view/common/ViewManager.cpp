/*
 * Opens the game's screens by scene file and shows queued pop-ups one after another. Direct
 * openers go through push, which checks that the screen's root class is registered before the
 * dialog stack gets the file; pushWith then hands over the arguments. Queued pop-ups wait in
 * m_popQueue until the GE_DIALOG_POP event for the current one's file arrives. The same object
 * switches the game's banner and begin and end events, and counts transactions to decide when the
 * waiting layer is up.
 */
#include "view/common/ViewManager.h"

#include "Platform/QXPlatformUtil.h"
#include "base/FatalAssert.h"
#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "base/ParamGameEvent.h"
#include "base/StringHelper.h"
#include "engine/core/Context.h"
#include "engine/nodes/Node.h"
#include "engine/scenefile/SceneClassRegistry.h"
#include "engine/services/Files.h"
#include "libOrvSDK/core/OrvEventManager.h"
#include "logic/AdLogic.h"
#include "logic/ChapterLogic.h"
#include "logic/LogicManager.h"
#include "logic/OfferLogic.h"
#include "view/common/CCBDialog.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/OpenedWith.h"
#include "view/common/QXCCBCache.h"
#include "view/scene/GameLayer.h"
#include "view/scene/GameScene.h"

namespace {

const Logger& logger() {
    static const Logger instance("ViewManager");
    return instance;
}

// Compares whole paths; null means the file is not in the table, which isAvailable treats as
// available.
const ViewManager::Screen* findScreen(const std::string& file) {
    for (const ViewManager::Screen& screen : ViewManager::screens()) {
        if (file == screen.file) {
            return &screen;
        }
    }
    return nullptr;
}

// "rate" becomes "ccbs/rate_layer.ccbi". The queue relies on this mapping twice, to check a pop-up
// before opening it and to recognise its pop, so a queued name must lead to the very file its
// opener pushes.
std::string popLayerFile(const std::string& name) {
    return FormatStr("ccbs/%s_layer.ccbi", name.c_str());
}

// The rating dialog that advertises its reward only where the store allows rewarding a rating.
const char* rateLayerName() {
    return QXPlatformUtil::GetIapPlatform() == "Amazon" ? "rate" : "rate_nocash";
}

void dispatch(GameEvent::Type type) {
    OrvEventManager::GetInstance()->DispatchEvent(GameEvent(type));
}

std::shared_ptr<AdLogic> adLogic() {
    return GameRuntime::GetInstance()->getLogicManager()->getAdLogic();
}

}  // namespace

// The instance belongs to the current context rather than to a global; the lambda is how the
// context makes one.
ViewManager* ViewManager::GetInstance() {
    return &eg::Context::current().get<ViewManager>([] { return new ViewManager(); });
}

ViewManager::ViewManager() {
    // The handler captures this, so the destructor has to stop listening before the object is
    // gone.
    ListenOnEvent(GameEvent::GE_DIALOG_POP, [this](const OrvEvent& event) { onHide(event); });
    // Empty sources are replaced by the defaults, so both functions can be called from here on.
    setSources({});
}

ViewManager::~ViewManager() {
    StopListen(GameEvent::GE_DIALOG_POP);
}

// Replaces the whole set: a function left empty falls back to its default, even if an earlier call
// had set it. A caller can therefore override one source and leave the other.
void ViewManager::setSources(Sources sources) {
    m_sources = std::move(sources);
    // The default looks the logic up each time it is called, not here, so the manager can be built
    // before the game logic is asked for anything.
    if (!m_sources.isInOffer) {
        m_sources.isInOffer = [] {
            return GameRuntime::GetInstance()->getLogicManager()->getOfferLogic()->isInOffer();
        };
    }
    if (!m_sources.chapterCount) {
        m_sources.chapterCount = [] {
            return GameRuntime::GetInstance()
                ->getLogicManager()
                ->getChapterLogic()
                ->getChapterNum();
        };
    }
}

// Built on the first call and never changed, so the pointers findScreen returns stay valid.
// Several files may share a root class. Each title begins the sentence "... is not available
// yet.", so it is written to read well there.
const std::vector<ViewManager::Screen>& ViewManager::screens() {
    static const std::vector<Screen> list = {
        {"ccbs/main_layer.ccbi", "MainLayer", "The main screen"},
        {"ccbs/level_list_layer.ccbi", "LevelListLayer", "The level list"},
        {"ccbs/level_clear_layer.ccbi", "LevelClearLayer", "The level-clear screen"},
        {"ccbs/chapter_clear_layer.ccbi", "ChapterClearLayer", "The chapter-clear screen"},
        {"ccbs/challenge_level_clear_layer.ccbi", "DCLevelClearLayer", "The daily challenge"},
        {"ccbs/challenge_all_clear_layer.ccbi", "DCLevelClearLayer", "The daily challenge"},
        {"ccbs/extra_word_layer.ccbi", "ExtraWordLayer", "The word jar"},
        {"ccbs/setting_layer.ccbi", "SettingLayer", "Settings"},
        {"ccbs/rate_layer.ccbi", "RateLayer", "Rating"},
        {"ccbs/rate_nocash_layer.ccbi", "RateLayer", "Rating"},
        {"ccbs/rate_reward_layer.ccbi", "RateRewardLayer", "The rating reward"},
        {"ccbs/challenge_calendar_layer.ccbi", "DailyChallengeCalendarLayer",
         "The daily challenge"},
        {"ccbs/offer_layer.ccbi", "OfferLayer", "The offer"},
        {"ccbs/pause_layer.ccbi", "PauseLayer", "The pause menu"},
        {"ccbs/dc_pause_layer.ccbi", "PauseLayer", "The pause menu"},
        {"ccbs/challenge_feature_layer.ccbi", "DCNewFeatureLayer", "The daily challenge"},
        {"ccbs/challenge_start_layer.ccbi", "DCStartLayer", "The daily challenge"},
        {"ccbs/donate_layer.ccbi", "DonateLayer", "Donating"},
        {"ccbs/donate_reject_layer.ccbi", "DonateRejectLayer", "Donating"},
        {"ccbs/app_update_reward_layer.ccbi", "AppUpdateRewardLayer", "The new-app reward"},
        {"ccbs/rewarded_video_layer.ccbi", "RewardedVideoLayer", "Free coins for a video"},
        {"ccbs/rewarded_video_done_layer.ccbi", "RewardedVideoDoneLayer", "Free coins for a video"},
        {"ccbs/guide_layer.ccbi", "GuideLayer", "The guide"},
        {"ccbs/iap_shop_layer.ccbi", "IAPShopLayer", "The shop"},
        {"ccbs/iap_shop_offer_layer.ccbi", "IAPShopLayer", "The shop"},
        {"ccbs/transition_layer.ccbi", "TransitionLayer", "The transition"},
        {"ccbs/hint_discount_layer.ccbi", "HintDiscountLayer", "The hint discount"},
        {"ccbs/daily_bonus_layer.ccbi", "DailyBonusLayer", "The daily bonus"},
        {"ccbs/definition_layer.ccbi", "DefinitionLayer", "The definition card"},
        {"ccbs/display_setting_layer.ccbi", "DisplaySettingLayer", "Display & Access"},
    };
    return list;
}

// Only a listed file whose root class is not registered counts as unavailable. A file missing from
// the table passes and goes on to the dialog stack.
bool ViewManager::isAvailable(const std::string& file) {
    const Screen* screen = findScreen(file);
    return screen == nullptr || eg::SceneClassRegistry::shared().find(screen->rootClass) != nullptr;
}

CCBDialog* ViewManager::push(const std::string& file) {
    if (!isAvailable(file)) {
        logger().warn("%s is not available yet", file.c_str());
        // findScreen cannot return null here, because isAvailable is false only for a listed file.
        showTip(FormatStr("%s is not available yet.", findScreen(file)->title));
        return nullptr;
    }
    return CCBDialogManager::PushDialog(file, nullptr);
}

// Callers spell out Args because they must match the screen's OpenedWith base exactly. The guide
// needs OpenedWith<const std::vector<int>&, bool>; deduction would drop the reference and the cast
// would look for a different base.
template <class... Args>
CCBDialog* ViewManager::pushWith(const std::string& file, Args... args) {
    CCBDialog* dialog = push(file);
    // An unavailable screen is an ordinary outcome that push has already reported, so it must not
    // reach the fatal check below.
    if (dialog == nullptr) {
        return nullptr;
    }
    auto* screen = dynamic_cast<OpenedWith<Args...>*>(dialog);
    if (screen == nullptr) {
        QX_FATAL_ARG("szFileName", file, "the screen's root cannot take its arguments");
    }
    // The arguments arrive after PushDialog has returned, so a screen cannot use them while it is
    // being created.
    screen->show(args...);
    return dialog;
}

CCBDialog* ViewManager::showMain() {
    CCBDialog* dialog = push("ccbs/main_layer.ccbi");
    // Sent even when push returned null, so listeners cannot take the event as proof that the main
    // screen is up.
    dispatch(GameEvent::GE_SHOW_MAIN);
    return dialog;
}

CCBDialog* ViewManager::showLevelList() {
    return push("ccbs/level_list_layer.ccbi");
}

CCBDialog* ViewManager::showLevelClear() {
    return push("ccbs/level_clear_layer.ccbi");
}

CCBDialog* ViewManager::showChapterClear() {
    return push("ccbs/chapter_clear_layer.ccbi");
}

CCBDialog* ViewManager::showDCLevelClear() {
    return push("ccbs/challenge_level_clear_layer.ccbi");
}

CCBDialog* ViewManager::showDCAllClear() {
    return push("ccbs/challenge_all_clear_layer.ccbi");
}

CCBDialog* ViewManager::showExtraWord() {
    return push("ccbs/extra_word_layer.ccbi");
}

CCBDialog* ViewManager::showSetting() {
    return push("ccbs/setting_layer.ccbi");
}

// The cash-reward rating dialog only where the store allows rewarding a rating.
CCBDialog* ViewManager::showRate() {
    return push(popLayerFile(rateLayerName()));
}

CCBDialog* ViewManager::showRateReward() {
    return push("ccbs/rate_reward_layer.ccbi");
}

CCBDialog* ViewManager::showDCCalendar(bool flag) {
    // The explicit bool selects the OpenedWith<bool> base, which the calendar's root class must
    // have.
    return pushWith<bool>("ccbs/challenge_calendar_layer.ccbi", flag);
}

CCBDialog* ViewManager::showOffer() {
    return push("ccbs/offer_layer.ccbi");
}

CCBDialog* ViewManager::showPause() {
    return push("ccbs/pause_layer.ccbi");
}

CCBDialog* ViewManager::showDCPause() {
    return push("ccbs/dc_pause_layer.ccbi");
}

CCBDialog* ViewManager::showDCNewFeature() {
    return push("ccbs/challenge_feature_layer.ccbi");
}

CCBDialog* ViewManager::showDCStart() {
    return push("ccbs/challenge_start_layer.ccbi");
}

CCBDialog* ViewManager::showDonate() {
    return push("ccbs/donate_layer.ccbi");
}

CCBDialog* ViewManager::showDonateReject() {
    return push("ccbs/donate_reject_layer.ccbi");
}

CCBDialog* ViewManager::showAppUpdateReward() {
    return push("ccbs/app_update_reward_layer.ccbi");
}

CCBDialog* ViewManager::showRewardedVideo(int from) {
    return pushWith<int>("ccbs/rewarded_video_layer.ccbi", from);
}

CCBDialog* ViewManager::showRewardedVideoDone() {
    return push("ccbs/rewarded_video_done_layer.ccbi");
}

CCBDialog* ViewManager::showGuide(const std::vector<int>& ids, bool flag) {
    return pushWith<const std::vector<int>&, bool>("ccbs/guide_layer.ccbi", ids, flag);
}

// The offer variant of the shop exactly while an offer runs.
CCBDialog* ViewManager::showIAPShop(int from) {
    // Asked anew at each opening. Both files have the same root class, so the argument is handed
    // over the same way for either.
    const bool offer = m_sources.isInOffer();
    return pushWith<int>(offer ? "ccbs/iap_shop_offer_layer.ccbi" : "ccbs/iap_shop_layer.ccbi",
                         from);
}

CCBDialog* ViewManager::showTransition() {
    return push("ccbs/transition_layer.ccbi");
}

CCBDialog* ViewManager::showHintDiscount() {
    return push("ccbs/hint_discount_layer.ccbi");
}

CCBDialog* ViewManager::showDefinition(const std::string& word) {
    // The word is passed by value, so the screen's base must be OpenedWith<std::string>, not one
    // that takes a reference.
    return pushWith<std::string>("ccbs/definition_layer.ccbi", word);
}

CCBDialog* ViewManager::showDisplaySetting() {
    return push("ccbs/display_setting_layer.ccbi");
}

// Opens at once when no pop-up is current, otherwise waits its turn. The name serves as the
// queue's key and, copied into the closure, as the file to push later.
void ViewManager::show(const std::string& name) {
    enqueue({name, [this, name] { return push(popLayerFile(name)); }});
}

void ViewManager::queueRate() {
    // The variant is chosen when the dialog is queued, not when it opens.
    show(rateLayerName());
}

void ViewManager::queueRateReward() {
    show("rate_reward");
}

void ViewManager::queueGuide(const std::vector<int>& ids, bool flag) {
    // The key "guide" must stay in step with the file showGuide pushes, or its pop would not be
    // recognised and the queue would stall. The ids are copied because the caller's vector may be
    // gone by the time the guide opens.
    enqueue({"guide", [this, ids, flag] { return showGuide(ids, flag); }});
}

void ViewManager::enqueue(PopUp popUp) {
    m_popQueue.push_back(std::move(popUp));
    showPopLayer();
}

void ViewManager::showPopLayer() {
    // One queued pop-up at a time; the next waits for it to be popped. A pop-up whose
    // screen is not available yet is dropped: nobody asked for it, so no tip.
    while (m_strCurPopLayer.empty() && !m_popQueue.empty()) {
        // Taken out of the queue before it opens, so anything that open() queues in turn finds the
        // queue in order. With an unavailable entry followed by an available one, the first is
        // dropped, the second opens, and the loop ends because a pop-up is now current.
        PopUp popUp = std::move(m_popQueue.front());
        m_popQueue.pop_front();
        if (!isAvailable(popLayerFile(popUp.name))) {
            logger().warn("pop-up %s is not available yet; dropped", popUp.name.c_str());
            continue;
        }
        // Set before open(), so a pop-up queued while this one opens waits instead of opening on
        // top of it.
        m_strCurPopLayer = popUp.name;
        popUp.open();
    }
}

void ViewManager::onHide(const OrvEvent& event) {
    // Only the pop of the current pop-up's own file advances the queue.
    const auto* param = dynamic_cast<const ParamGameEvent*>(&event);
    // Pops that come while no queued pop-up is current, or that carry no file name, do not concern
    // the queue.
    if (param == nullptr || param->strs.empty() || m_strCurPopLayer.empty()) {
        return;
    }
    // With "guide" current, a pop of "ccbs/setting_layer.ccbi" changes nothing; a pop of
    // "ccbs/guide_layer.ccbi" lets the next one open.
    if (param->strs[0] != popLayerFile(m_strCurPopLayer)) {
        return;
    }
    // Must come before showPopLayer, whose loop runs only while no pop-up is current.
    m_strCurPopLayer.clear();
    if (!m_popQueue.empty()) {
        showPopLayer();
    }
}

void ViewManager::showGame() {
    // The scene and its layer may not exist yet; the banner, the flag and the event do not depend
    // on them.
    if (m_pGameScene != nullptr && m_pGameScene->getGameLayer() != nullptr) {
        m_pGameScene->getGameLayer()->setVisible(true);
    }
    adLogic()->tryShowBannerAd();
    // Set before the event goes out, so a listener that asks already sees the game as shown;
    // hideGame keeps the same order.
    m_bGameShown = true;
    dispatch(GameEvent::GE_GAME_BEGIN);
}

void ViewManager::hideGame() {
    adLogic()->tryHideBannerAd();
    m_bGameShown = false;
    dispatch(GameEvent::GE_GAME_END);
}

void ViewManager::SetRootNode(eg::Node* root) {
    m_pRootNode = root;
}

void ViewManager::showTip(const std::string& text) {
    CCBDialogManager::showTipLayer(text);
}

void ViewManager::hideTip() {
    CCBDialogManager::hideTipLayer();
}

// The level-list cells are asked for at loading and built in the frames after the first one,
// so the list opens without building them while the first screen comes up at once.
void ViewManager::preloadResources() {
    // One cell per chapter, by the count at this moment; chapters added later do not raise it.
    QXCCBCache::PreLoadCCBLater(LEVEL_LIST_CHAPTER_NODE, m_sources.chapterCount());
    QXCCBCache::PreLoadCCBLater(LEVEL_LIST_LEVEL_NODE, LEVEL_LIST_LEVEL_NODE_COUNT);
}

// Overlapping transactions share one waiting layer. Two shows take the count from 0 to 2 and only
// the first raises the layer; of the two hides that follow, only the one reaching 0 takes it down.
void ViewManager::showCountedWaiting() {
    ++m_nTransactionCount;
    logger().debug("%s, TransactionCount Changed: %d xxx", "showCountedWaiting",
                   m_nTransactionCount);
    if (m_nTransactionCount == 1) {
        CCBDialogManager::ShowWaitingLayer();
        logger().debug("%s, TransactionCount From 0 -> 1, ShowWaitingLayer", "showCountedWaiting");
    }
}

void ViewManager::hideCountedWaiting() {
    // A surplus hide is ignored. A count of -1 would make the next show end at 0 and leave the
    // layer down.
    if (m_nTransactionCount == 0) {
        return;
    }
    --m_nTransactionCount;
    logger().debug("%s, TransactionCount Changed: %d xxx", "hideCountedWaiting",
                   m_nTransactionCount);
    if (m_nTransactionCount == 0) {
        CCBDialogManager::HideWaitingLayer();
        logger().debug("%s, TransactionCount From 1 -> 0, HideWaitingLayer", "hideCountedWaiting");
    }
}

// Forgets the transactions still counted, so the next showCountedWaiting goes from 0 to 1 and asks
// for the layer again; hides that arrive before then are ignored.
void ViewManager::resetCountedWaiting() {
    m_nTransactionCount = 0;
}
