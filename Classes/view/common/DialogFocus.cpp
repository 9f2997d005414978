/*
 * Moves a keyboard focus through the buttons of the screen on top and presses the focused one. Key
 * events enter through the handler's take(), which claims a key on its way down and runs act() on
 * its release; act() then calls move() or pressFocused(). The focus is a button together with the
 * dialog it was set on, and focused() checks both afresh on each call, so a stale focus reads as
 * none. The ring asks the same focused(), so it marks just what Enter would press.
 */
#include "view/common/DialogFocus.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Stage.h"
#include "engine/input/KeyCode.h"
#include "engine/nodes/Node.h"
#include "view/common/CCBDialog.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/FocusOrder.h"
#include "view/common/FocusRing.h"

DialogFocus::DialogFocus(eg::Node* root, int z) {
    m_pRing = eg::create<FocusRing>();
    m_pRing->setTarget([this] { return focused(); });
    root->addChild(m_pRing.get(), z);
    m_pKeys = eg::create<eg::KeyHandler>();
    m_pKeys->take = [this](int code, bool down) { return take(code, down); };
    // Typing on the puzzle goes back to its own keys: Enter then submits the word.
    m_pKeys->text = [this](const std::string&) {
        if (CCBDialogManager::GetTopDialog() == nullptr) {
            reset();
        }
    };
    // The callbacks capture this, so the destructor has to take the handler off the input again.
    eg::Stage::instance().input().addKeys(m_pKeys.get(), m_pRing.get());
}

DialogFocus::~DialogFocus() {
    eg::Stage::instance().input().removeKeys(m_pKeys.get());
    m_pRing->removeFromParent();
}

void DialogFocus::reset() {
    m_pFocused = nullptr;
    m_pFocusedOn = nullptr;
}

eg::Node* DialogFocus::focused() const {
    CCBDialog* top = CCBDialogManager::GetKeyboardScreen();
    if (!m_pFocused || top == nullptr || top != m_pFocusedOn) {
        return nullptr;
    }
    // Still one the keyboard may reach: not hidden, disabled or covered since.
    const std::vector<eg::Node*> buttons = top->FocusableButtons();
    // The list is built anew on each call, so a button that was hidden or disabled since the last
    // move drops out without any notice to this class.
    const bool reachable =
        std::find(buttons.begin(), buttons.end(), m_pFocused.get()) != buttons.end();
    return reachable ? m_pFocused.get() : nullptr;
}

void DialogFocus::move(CCBDialog* dialog, int step) {
    const std::vector<eg::Node*> buttons = dialog->FocusableButtons();
    if (buttons.empty()) {
        reset();
        return;
    }
    const auto count = static_cast<int>(buttons.size());
    // A focus left on another dialog counts as none; null is not in the list, so the search below
    // ends at end().
    const eg::Node* current = dialog == m_pFocusedOn ? focused() : nullptr;
    const auto at = std::find(buttons.begin(), buttons.end(), current);
    int index = 0;
    // With five buttons and no focus, step 1 gives index 0 and step -1 gives 4.
    if (at == buttons.end()) {
        index = step > 0 ? step - 1 : count + step;
    } else {
        index = static_cast<int>(at - buttons.begin()) + step;
    }
    // The remainder of a negative number is negative in C++, hence the added count: with five
    // buttons, -1 becomes 4 and 5 becomes 0.
    index = ((index % count) + count) % count;
    m_pFocused = buttons[static_cast<std::size_t>(index)];
    m_pFocusedOn = dialog;
    FocusOrder::bringIntoView(m_pFocused.get());
    // Places the ring now instead of on the next frame, after any scrolling has moved the button.
    m_pRing->update(0.0f);
}

bool DialogFocus::pressFocused() {
    eg::Node* node = focused();
    if (node == nullptr) {
        return false;
    }
    // The press may close the dialog and let the button go.
    eg::Retained<eg::Node> keep = node;
    return FocusOrder::press(node);
}

bool DialogFocus::claims(CCBDialog* top, int code) const {
    switch (code) {
        case eg::KEY_TAB:
        case eg::KEY_BACK_TAB:
        case eg::KEY_LEFT:
        case eg::KEY_RIGHT:
        case eg::KEY_UP:
        case eg::KEY_DOWN:
            // Claimed even while nothing is focused, because these keys are what starts the focus.
            return !top->KeepsKey(code);
        case eg::KEY_ENTER:
            return focused() != nullptr;
        case eg::KEY_SPACE:
            return focused() != nullptr && !top->KeepsKey(code);
        default:
            return false;
    }
}

bool DialogFocus::take(int code, bool down) {
    CCBDialog* top = CCBDialogManager::GetKeyboardScreen();
    if (down) {
        const bool mine = top != nullptr && claims(top, code);
        m_nDownKey = mine ? code : 0;
        m_pDownOn = mine ? top : nullptr;
        return mine;
    }
    if (m_nDownKey == 0 || code != m_nDownKey) {
        return false;
    }
    // A release acts only on the dialog that saw the press; if the top changed in between, the key
    // is still swallowed but does nothing.
    const bool sameTop = top != nullptr && top == m_pDownOn;
    // Cleared before act(), since a press can change which dialogs are open.
    m_nDownKey = 0;
    m_pDownOn = nullptr;
    if (sameTop) {
        act(top, code);
    }
    return true;
}

void DialogFocus::act(CCBDialog* top, int code) {
    switch (code) {
        case eg::KEY_TAB:
        case eg::KEY_RIGHT:
        case eg::KEY_DOWN:
            move(top, 1);
            break;
        case eg::KEY_BACK_TAB:
        case eg::KEY_LEFT:
        case eg::KEY_UP:
            move(top, -1);
            break;
        // Only Enter and Space get here, as claims() lets no other key through. The focus is
        // checked again, so a button disabled while the key was held is not pressed.
        default:
            pressFocused();
            break;
    }
}
