#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "libOrvSDK/core/OrvEventListener.h"

namespace eg {
class Node;
}
class CCBDialog;
class GameScene;
class OrvEvent;

// The one place that knows which scene file belongs to which screen: logic and screens ask for
// a screen by intent and it pushes the right dialog. It also switches the puzzle view on and
// off, queues pop-ups that must not overlap (one open at a time, the next once it is popped),
// shows tips, counts overlapping waits and pre-builds the level-list cells after loading. Every
// screen operation returns the opened dialog, or null when the screen is not available yet.
class ViewManager : public OrvEventListener {
public:
    static constexpr const char* LEVEL_LIST_CHAPTER_NODE =
        "ccbs/items/level_list_chapter_node.ccbi";
    static constexpr const char* LEVEL_LIST_LEVEL_NODE = "ccbs/items/level_list_level_node.ccbi";
    static constexpr int LEVEL_LIST_LEVEL_NODE_COUNT = 8;

    // What the choice of a screen file and the preloading depend on that other systems know:
    // whether an offer is running and the number of chapters (by default the offer logic's and
    // the chapter logic's answers).
    struct Sources {
        std::function<bool()> isInOffer = nullptr;
        std::function<int()> chapterCount = nullptr;
    };

    // A screen file the view manager opens: the class its root must have (the screen is
    // available once the game registers that class) and the screen's name for the player.
    struct Screen {
        const char* file;
        const char* rootClass;
        const char* title;
    };
    // Every screen file the view manager can open, the queued pop-ups' included.
    static const std::vector<Screen>& screens();
    // The screen's class is registered, so its file can be opened. A screen that a later
    // version builds is not: opening it shows a tip instead.
    static bool isAvailable(const std::string& file);

    static ViewManager* GetInstance();
    ~ViewManager() override;
    ViewManager(const ViewManager&) = delete;
    ViewManager& operator=(const ViewManager&) = delete;

    void setSources(Sources sources);

    // Screens, each pushed on the dialog stack under the scene root.
    CCBDialog* showMain();
    CCBDialog* showLevelList();
    CCBDialog* showLevelClear();
    CCBDialog* showChapterClear();
    CCBDialog* showDCLevelClear();
    CCBDialog* showDCAllClear();
    CCBDialog* showExtraWord();
    CCBDialog* showSetting();
    CCBDialog* showRate();
    CCBDialog* showRateReward();
    CCBDialog* showDCCalendar(bool flag);
    CCBDialog* showOffer();
    CCBDialog* showPause();
    CCBDialog* showDCPause();
    CCBDialog* showDCNewFeature();
    CCBDialog* showDCStart();
    CCBDialog* showDonate();
    CCBDialog* showDonateReject();
    CCBDialog* showAppUpdateReward();
    CCBDialog* showRewardedVideo(int from);
    CCBDialog* showRewardedVideoDone();
    CCBDialog* showGuide(const std::vector<int>& ids, bool flag);
    CCBDialog* showIAPShop(int from);
    CCBDialog* showTransition();
    CCBDialog* showHintDiscount();
    // The definition card of a found word over the board.
    CCBDialog* showDefinition(const std::string& word);
    CCBDialog* showDisplaySetting();

    // Queued pop-ups by name ("daily_bonus" opens "ccbs/daily_bonus_layer.ccbi"). Every
    // prompt the game raises by itself goes through the queue, so prompts that fall due
    // together open one after another.
    void show(const std::string& name);
    // The rating prompt of the platform's kind, the rating reward and an automatic guide,
    // through the queue.
    void queueRate();
    void queueRateReward();
    void queueGuide(const std::vector<int>& ids, bool flag);
    void showPopLayer();
    void onHide(const OrvEvent& event);
    const std::string& getCurrentPopLayer() const { return m_strCurPopLayer; }
    std::size_t getPopQueueSize() const { return m_popQueue.size(); }

    void showGame();
    void hideGame();
    bool isGameShown() const { return m_bGameShown; }

    // The game scene, through which the game controller reaches the game layer.
    void setGameScene(GameScene* scene) { m_pGameScene = scene; }
    GameScene* getGameScene() const { return m_pGameScene; }
    // The node under which every screen and dialog is attached.
    void SetRootNode(eg::Node* root);
    eg::Node* getRootNode() const { return m_pRootNode.get(); }

    void showTip(const std::string& text);
    // A tip still showing goes at once (its message no longer applies).
    void hideTip();
    // Asks the item pool for the level list's cells (one chapter cell per chapter, eight level
    // cells), built in the frames after the first one.
    void preloadResources();

    // A waiting layer shown from the first open transaction until the last one closes.
    void showCountedWaiting();
    void hideCountedWaiting();
    int getTransactionCount() const { return m_nTransactionCount; }
    // The waiting layer timed out: whatever was still counted will not close any more.
    void resetCountedWaiting();

private:
    ViewManager();

    // Pushes `file`, or shows a tip and returns null while the screen is not available.
    CCBDialog* push(const std::string& file);
    // As push, then hands the arguments to the screen's show(); a root that cannot take them
    // is a content error.
    template <class... Args>
    CCBDialog* pushWith(const std::string& file, Args... args);

    // A queued pop-up: its name ("ccbs/<name>_layer.ccbi" is its file) and how it opens.
    struct PopUp {
        std::string name;
        std::function<CCBDialog*()> open;
    };
    void enqueue(PopUp popUp);

    eg::Retained<eg::Node> m_pRootNode;
    int m_nTransactionCount = 0;
    GameScene* m_pGameScene = nullptr;
    bool m_bGameShown = false;
    std::deque<PopUp> m_popQueue;
    std::string m_strCurPopLayer;
    Sources m_sources;
};
