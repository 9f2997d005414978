#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Diag.h"
#include "engine/core/Object.h"
#include "engine/input/KeyHandler.h"
#include "engine/nodes/LayerNode.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelineSet.h"
#include "view/common/BindMember.h"
#include "view/common/QXCCBNodeHelper.h"

// The base of every screen and pop-up: a layer laid out in a scene file, opened and closed on
// the dialog manager's stack. It knows the file it came from (its identity in the cache, the
// logs and the stack events), plays that file's timelines, and removes itself once its
// "Disappear" timeline has run when it is a throw-away dialog. Its buttons act only while it is
// the operable top of the stack (`IsCanOperate`); the dialog itself never claims a touch.
class CCBDialog : public eg::LayerNode, public eg::SceneFileOwner {
public:
    // When true, a dialog that removes itself from its parent also leaves the dialog cache.
    static bool s_RemoveOnDisappear;

    CCBDialog();
    ~CCBDialog() override;

    // Scene-file bindings: named nodes go to the registry, timeline-callback names become its
    // commands; menu-item and control names resolve to the screen's button actions.
    MenuHandler resolveMenu(const std::string& name) override;
    ControlHandler resolveControl(const std::string& name) override;
    TimelineHandler resolveTimelineCallback(const std::string& name) override;
    void assignMember(const std::string& name, eg::Node* node) override;

    virtual void PlayAnimation(const std::string& name);
    virtual void FadeDisappear(float delay);
    virtual void FadeAppear(float delay);
    // Another dialog was pushed on top / this one is the top again.
    virtual void OnCovered();
    virtual void OnUncovered();
    virtual void OnPushStack();
    virtual void OnPopStack();
    // Screens subscribe to game events here, so they listen only while on the stack.
    virtual void registerEvents();
    virtual void unRegisterEvents();
    virtual bool GetCanOperate();
    virtual void SetCanOperate(bool canOperate);
    // Once, right after the dialog was first built from its file.
    virtual void AfterCreate();
    // Every time the dialog is attached to the scene before it is pushed.
    virtual void OnLoad();
    // The dialog gains or loses the top of the stack.
    virtual void OnEnableInput(bool enabled);
    // The usual close: plays "Disappear" and pops the dialog.
    virtual void PlayDisappear();
    // Called whenever a timeline of the dialog's file completes.
    virtual void OnAnimCompleted();
    // Whether a tap may be handled now: no timeline running, no waiting layer, operable, top.
    virtual bool IsCanOperate();

    bool touchBegan(const eg::Touch& touch) override;

    void PlayDefaultAnimation();
    void SetupAnimCompleted();
    void RemoveFromParentAndCache();
    void playAnimationIfNotCurrent(const std::string& name);
    void OnFadeComplete();
    // The click sound every button handler plays once it has decided to act.
    void OnButtonClick(eg::Node* sender);
    // The file name without "ccbs/" and ".ccbi": the screen's name for analytics.
    std::string getName() const;
    void setKeyboardEnabledImpl(bool enabled);

    // Set by the dialog manager when it builds the dialog.
    const std::string& getFileName() const { return m_strFileName; }
    void setFileName(const std::string& file) { m_strFileName = file; }
    eg::TimelineSet* getAnimationManager() const { return m_pAnimationManager.get(); }
    void setAnimationManager(eg::TimelineSet* manager) { m_pAnimationManager = manager; }
    bool isRemoveOnDisappear() const { return m_bRemoveOnDisappear; }
    bool isKeyboardEnabledImpl() const { return m_bKeyboardEnabled; }
    QXCCBNodeHelper& helper() { return m_helper; }

    // A button or menu item of the dialog's own file that a key stands for: the callback it
    // is bound to and the node's name (empty when the file leaves it unnamed).
    struct KeyButton {
        std::string callback;
        bool isMenu = false;
        std::string nodeName;
    };
    // The buttons Esc (close or cancel) and Enter (the default: confirm, collect, continue)
    // press, in order of preference; the desktop host's keys act through them on the top
    // dialog.
    void setKeyButtons(std::vector<KeyButton> escape, std::vector<KeyButton> enter);
    // Makes `button` the first one Enter tries: for a dialog whose confirming button has a
    // callback of its own (rating, paging a guide). Call from AfterCreate.
    void preferDefaultButton(KeyButton button);
    bool hasEscapeCallback() const { return !m_escapeButtons.empty(); }
    // Presses the first of those buttons that is shown and enabled, as a tap on it would;
    // false when there is none.
    // A screen whose keys stand for buttons that depend on its state overrides them.
    virtual bool TriggerEscape();
    virtual bool TriggerDefault();
    // Acts as a tap on a button bound to `callback` would (a key standing for a button the
    // file may not name); false when the dialog has no such action.
    bool PressCallback(const std::string& callback);
    // Taps the shown and enabled button or menu item of the dialog's file named `nodeName`
    // (a key standing for it); false when there is none.
    bool PressNamed(const std::string& nodeName);
    // The buttons and menu items Tab visits, in order: every one a tap could press now, in
    // reading order. A screen whose buttons read in another order overrides it.
    virtual std::vector<eg::Node*> FocusableButtons();
    // Keys the screen uses itself, which the keyboard focus leaves to it: the arrow keys of a
    // screen that moves its own selection with them (`setUsesArrowKeys`); on the others the
    // arrows move the focus as Tab and Shift+Tab do.
    virtual bool KeepsKey(int code) const;
    void setUsesArrowKeys(bool uses) { m_bUsesArrowKeys = uses; }
    // Whether the keyboard focus may act on this screen now; the dialog stack's top always
    // may, a screen under the stack overrides it.
    virtual bool TakesKeyboardFocus() const { return true; }

protected:
    using Action = std::function<void()>;
    template <class Screen>
    using ActionTable = std::initializer_list<std::pair<const char*, void (Screen::*)()>>;

    // What the button or menu item bound to `name` does when it acts as every screen's buttons
    // do: only while IsCanOperate(), after the click sound. Screens name their actions here
    // (the base has none); handlers with other rules go through resolveMenu/resolveControl.
    virtual Action buttonAction(const std::string& name);
    // The action of `table` (callback name → member of `screen`) named `name`, if any.
    template <class Screen>
    static Action findAction(Screen* screen, const std::string& name, ActionTable<Screen> table) {
        for (const auto& [callback, member] : table) {
            if (name == callback) {
                return [screen, member = member] { (screen->*member)(); };
            }
        }
        return {};
    }

    // Binds the file's member `wanted` to `field` when `name` is it; a node of another kind is
    // a content error, reported through the assertion log, and the field stays empty.
    template <class T>
    static void bindMember(const std::string& name, eg::Node* node, const char* wanted, T*& field) {
        bindSceneMember(name, node, wanted, field);
    }

    QXCCBNodeHelper m_helper{this};
    bool m_bRemoveOnDisappear = false;

private:
    bool m_bCanOperate = true;
    std::string m_strFileName;
    eg::Retained<eg::TimelineSet> m_pAnimationManager;
    bool m_bKeyboardEnabled = false;
    bool m_bUsesArrowKeys = false;
    eg::Retained<eg::KeyHandler> m_pKeyboardListener;
    bool press(const std::vector<KeyButton>& buttons);
    // The named node of the dialog's own tree, if it is shown and enabled; the dialog itself
    // stands for an unnamed button.
    eg::Node* pressable(const KeyButton& button);

    std::vector<KeyButton> m_escapeButtons;
    std::vector<KeyButton> m_defaultButtons;
};
