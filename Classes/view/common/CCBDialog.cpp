/*
 * Gives dialogs their shared life cycle, button handling and keyboard control. Scene-file buttons
 * and keys both resolve a callback name through buttonAction(), and the resulting handler checks
 * IsCanOperate() at the moment of the press. A dialog leaves either through PlayDisappear(), whose
 * timeline completion removes it, or through FadeDisappear(), whose last action does. Both ways
 * meet in RemoveFromParentAndCache(). SetupAnimCompleted() has to be called for timeline
 * completions to reach OnAnimCompleted().
 */
#include "view/common/CCBDialog.h"

#include "audio/QXAudioManager.h"
#include "engine/actions/CallFn.h"
#include "engine/actions/Chain.h"
#include "engine/actions/HideIt.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Wait.h"
#include "engine/app/Stage.h"
#include "engine/controls/PushButton.h"
#include "engine/controls/TapItem.h"
#include "engine/input/KeyCode.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/FocusOrder.h"

// Shared by all dialogs: whether removal also drops the dialog from the cache. The similarly named
// m_bRemoveOnDisappear is set per dialog and decides whether the end of "Disappear" removes it at
// all.
bool CCBDialog::s_RemoveOnDisappear = true;

namespace {

// The file names of dialogs all have this folder and extension.
constexpr std::size_t kFolderLength = 5;       // "ccbs/"
constexpr std::size_t kDecorationLength = 10;  // "ccbs/" and ".ccbi"

void stopActionsOfTree(eg::Node* node) {
    node->stopActions();
    for (eg::Node* child : node->children()) {
        stopActionsOfTree(child);
    }
}

eg::Node* findNamed(eg::Node* node, const std::string& name) {
    // Searches depth first, the node itself included, so with duplicate names the first match in
    // child order wins.
    if (node->name() == name) {
        return node;
    }
    for (eg::Node* child : node->children()) {
        if (eg::Node* found = findNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

CCBDialog::CCBDialog() = default;

CCBDialog::~CCBDialog() {
    // The key listener and the timeline completion both hold lambdas that capture this dialog, so
    // both must be cut off before it is gone.
    if (m_pKeyboardListener) {
        eg::Stage::instance().input().removeKeys(m_pKeyboardListener.get());
    }
    if (m_pAnimationManager) {
        m_pAnimationManager->clearCompletion();
    }
}

eg::SceneFileOwner::MenuHandler CCBDialog::resolveMenu(const std::string& name) {
    Action action = buttonAction(name);
    if (!action) {
        // An empty handler marks the name as unbound; PressCallback(), resolveControl() and
        // press() rely on that.
        return {};
    }
    return [this, action = std::move(action)](eg::Node* sender) {
        // Checked on every press rather than when the file is bound, since the answer changes as
        // timelines run and dialogs open.
        if (IsCanOperate()) {
            OnButtonClick(sender);
            action();
        }
    };
}

bool CCBDialog::PressCallback(const std::string& callback) {
    MenuHandler handler = resolveMenu(callback);
    if (!handler) {
        return false;
    }
    handler(this);
    // True means that the name is bound, not that the action ran: the handler ignores the press
    // while the dialog cannot be operated.
    return true;
}

eg::SceneFileOwner::ControlHandler CCBDialog::resolveControl(const std::string& name) {
    MenuHandler handler = resolveMenu(name);
    if (!handler) {
        return {};
    }
    // The event code is dropped, so an override of resolveControl() is needed where a control must
    // tell its events apart.
    return [handler = std::move(handler)](eg::Node* sender, std::uint32_t) { handler(sender); };
}

CCBDialog::Action CCBDialog::buttonAction(const std::string&) {
    return {};
}

eg::SceneFileOwner::TimelineHandler CCBDialog::resolveTimelineCallback(const std::string& name) {
    return m_helper.OnCallback(name);
}

void CCBDialog::assignMember(const std::string& name, eg::Node* node) {
    m_helper.OnVar(name, node);
}

void CCBDialog::PlayAnimation(const std::string& name) {
    if (m_pAnimationManager) {
        m_pAnimationManager->play(name, 0.0f);
    }
}

void CCBDialog::FadeDisappear(float delay) {
    // Must come before run(), or it would stop the fade itself.
    stopActionsOfTree(this);
    SetCanOperate(false);
    // The dialog swells to 1.05 times its size, hides, and only then shrinks back unseen: 1.05 x
    // 0.952381 is about 1, so a dialog that is shown again has its old scale.
    run(eg::create<eg::Chain>(std::initializer_list<eg::TimedAction*>{
        eg::create<eg::Wait>(delay), eg::create<eg::ScaleBy>(0.2f, 1.05f),
        eg::create<eg::Wait>(0.1f), eg::create<eg::HideIt>(),
        eg::create<eg::ScaleBy>(0.001f, 0.952381f),
        eg::create<eg::CallFn>([this] { OnFadeComplete(); })}));
}

void CCBDialog::FadeAppear(float) {
    SetCanOperate(true);
    setVisible(true);
}

void CCBDialog::OnCovered() {}

void CCBDialog::OnUncovered() {}

void CCBDialog::OnPushStack() {
    registerEvents();
}

void CCBDialog::OnPopStack() {
    unRegisterEvents();
}

void CCBDialog::registerEvents() {}

void CCBDialog::unRegisterEvents() {}

bool CCBDialog::GetCanOperate() {
    return m_bCanOperate;
}

void CCBDialog::SetCanOperate(bool canOperate) {
    m_bCanOperate = canOperate;
}

void CCBDialog::AfterCreate() {}

void CCBDialog::OnLoad() {}

void CCBDialog::OnEnableInput(bool) {}

void CCBDialog::PlayDisappear() {
    // The pop does not wait for the animation. Removal from the scene does: it happens in
    // OnAnimCompleted(), and only with m_bRemoveOnDisappear set.
    PlayAnimation("Disappear");
    CCBDialogManager::PopDialog();
}

void CCBDialog::OnAnimCompleted() {
    if (m_bRemoveOnDisappear && m_pAnimationManager &&
        m_pAnimationManager->lastCompletedName() == "Disappear") {
        // Other timelines complete here too, so the name check keeps an opening animation from
        // removing the dialog.
        RemoveFromParentAndCache();
    }
}

bool CCBDialog::IsCanOperate() {
    const bool timelineRunning = m_pAnimationManager && m_pAnimationManager->isRunning();
    // Four conditions must hold together: no timeline of the dialog running, no waiting layer
    // shown, operation not switched off, and this dialog on top. A press during the closing
    // animation is therefore ignored.
    return !timelineRunning && !CCBDialogManager::IsShowWaitingLayer() && GetCanOperate() &&
           CCBDialogManager::IsTopDialog(this);
}

bool CCBDialog::touchBegan(const eg::Touch&) {
    return false;
}

void CCBDialog::PlayDefaultAnimation() {
    if (m_pAnimationManager && !m_pAnimationManager->autoPlay().empty()) {
        m_pAnimationManager->playAutoPlay();
    }
}

void CCBDialog::SetupAnimCompleted() {
    if (m_pAnimationManager) {
        m_pAnimationManager->setCompletion([this](const std::string&) { OnAnimCompleted(); });
    }
}

void CCBDialog::RemoveFromParentAndCache() {
    // The cache may hold the last reference, and this often runs inside the dialog's own
    // timeline completion: the dialog lives on until the end of the frame.
    retain();
    autorelease();
    removeFromParent();
    if (s_RemoveOnDisappear) {
        if (m_pAnimationManager) {
            // Only a dialog leaving the cache loses its completion; one that stays cached needs it
            // for the next opening.
            m_pAnimationManager->clearCompletion();
        }
        CCBDialogManager::RemoveCachedDialog(m_strFileName);
    }
}

void CCBDialog::playAnimationIfNotCurrent(const std::string& name) {
    // Only a running timeline counts as current; one that has finished is played again.
    if (m_pAnimationManager && m_pAnimationManager->isRunning() &&
        m_pAnimationManager->runningName() == name) {
        return;
    }
    PlayAnimation(name);
}

void CCBDialog::OnFadeComplete() {
    // Undoes the block set by FadeDisappear(), so a dialog kept in the cache can be operated when
    // it returns.
    SetCanOperate(true);
    RemoveFromParentAndCache();
}

void CCBDialog::OnButtonClick(eg::Node*) {
    QXAudioManager::playEffect("button", 0.02f);
}

std::string CCBDialog::getName() const {
    // The sizes are unsigned, so the subtraction below would wrap for a shorter name. For
    // "ccbs/Shop.ccbi", 14 characters, it takes 14 - 10 = 4 characters from position 5: "Shop".
    if (m_strFileName.size() < kDecorationLength) {
        return {};
    }
    return m_strFileName.substr(kFolderLength, m_strFileName.size() - kDecorationLength);
}

void CCBDialog::setKeyboardEnabledImpl(bool enabled) {
    if (enabled == m_bKeyboardEnabled) {
        return;
    }
    m_bKeyboardEnabled = enabled;
    eg::InputRouter& input = eg::Stage::instance().input();
    // The old listener is taken out of the router before the reference is dropped, so no key can
    // reach it afterwards.
    if (m_pKeyboardListener) {
        input.removeKeys(m_pKeyboardListener.get());
        m_pKeyboardListener = nullptr;
    }
    if (enabled) {
        auto* listener = eg::create<eg::KeyHandler>();
        listener->pressed = [this](int code) { keyPressed(code); };
        listener->released = [this](int code) { keyReleased(code); };
        input.addKeys(listener, this);
        m_pKeyboardListener = listener;
    }
}

void CCBDialog::setKeyButtons(std::vector<KeyButton> escape, std::vector<KeyButton> enter) {
    // Replaces both lists, including a button added earlier by preferDefaultButton().
    m_escapeButtons = std::move(escape);
    m_defaultButtons = std::move(enter);
}

void CCBDialog::preferDefaultButton(KeyButton button) {
    m_defaultButtons.insert(m_defaultButtons.begin(), std::move(button));
}

bool CCBDialog::TriggerEscape() {
    return press(m_escapeButtons);
}

bool CCBDialog::PressNamed(const std::string& nodeName) {
    eg::Node* node = pressable(KeyButton{"", false, nodeName});
    // An empty name makes pressable() return the dialog itself, which is not a button, hence the
    // comparison with this.
    return node != nullptr && node != this && FocusOrder::press(node);
}

std::vector<eg::Node*> CCBDialog::FocusableButtons() {
    return FocusOrder::of(this);
}

bool CCBDialog::KeepsKey(int code) const {
    const bool arrow =
        code == eg::KEY_LEFT || code == eg::KEY_RIGHT || code == eg::KEY_UP || code == eg::KEY_DOWN;
    return arrow && m_bUsesArrowKeys;
}

bool CCBDialog::TriggerDefault() {
    return press(m_defaultButtons);
}

bool CCBDialog::press(const std::vector<KeyButton>& buttons) {
    // The order is the priority: a button that is absent, hidden, disabled or unbound is passed
    // over, and the first usable one ends the search.
    for (const KeyButton& button : buttons) {
        eg::Node* sender = pressable(button);
        if (sender == nullptr) {
            continue;
        }
        if (button.isMenu) {
            if (MenuHandler handler = resolveMenu(button.callback)) {
                handler(sender);
                return true;
            }
        } else if (ControlHandler handler = resolveControl(button.callback)) {
            // The sender is followed by the event a finished tap would send, for overrides of
            // resolveControl() that look at it.
            handler(sender, eg::PushButton::TOUCH_UP_INSIDE);
            return true;
        }
    }
    return false;
}

eg::Node* CCBDialog::pressable(const KeyButton& button) {
    // A button without a node name has nothing to be hidden or disabled, so the dialog stands in
    // as the sender.
    if (button.nodeName.empty()) {
        return this;
    }
    eg::Node* node = findNamed(this, button.nodeName);
    if (node == nullptr || !FocusOrder::isShownUnder(node, this)) {
        return nullptr;
    }
    const auto* pushButton = dynamic_cast<const eg::PushButton*>(node);
    const auto* item = dynamic_cast<const eg::TapItem*>(node);
    // The enabled check applies to the two button classes only; a shown node of another class
    // counts as enabled.
    const bool enabled = (pushButton == nullptr || pushButton->isEnabled()) &&
                         (item == nullptr || item->isEnabled());
    return enabled ? node : nullptr;
}
