/*
 * Shows a question from a given scene file and passes the answer to a callback. The Show overloads
 * build on one another: the shortest pushes the dialog and stores the callback, the longer ones
 * then fill in the text and the button caption. Buttons reach onOK, onClose or onCancel through
 * the resolve methods, and each of these does nothing unless IsCanOperate agrees. Both answers
 * follow one order: play "Disappear", pop the dialog, run the callback.
 */
#include "view/common/QXConfirmLayer.h"

#include <algorithm>
#include <iterator>

#include "engine/nodes/TextNode.h"
#include "view/common/CCBDialogManager.h"

namespace {

// Notices: their one button only acknowledges what they say, so Esc acknowledges too. A
// forced update's one button is no notice: Esc leaves it open.
constexpr const char* kNotices[] = {"ccbs/lock_dc_notice.ccbi", "ccbs/app_sync_fail_layer.ccbi",
                                    "ccbs/donate_succ_layer.ccbi"};

bool isNotice(const std::string& file) {
    return std::find(std::begin(kNotices), std::end(kNotices), file) != std::end(kNotices);
}

}  // namespace

QXConfirmLayer::QXConfirmLayer() {
    m_bRemoveOnDisappear = true;
}

QXConfirmLayer* QXConfirmLayer::Show(const std::string& file, Callback callback) {
    auto* layer = dynamic_cast<QXConfirmLayer*>(CCBDialogManager::PushDialog(file, nullptr));
    if (layer == nullptr) {
        return nullptr;
    }
    // Stored only after the push has returned, so code that runs during the push finds no callback
    // yet.
    layer->m_callback = std::move(callback);
    return layer;
}

QXConfirmLayer* QXConfirmLayer::Show(const std::string& file, const std::string& text,
                                     Callback callback) {
    QXConfirmLayer* layer = Show(file, std::move(callback));
    // A scene file need not name a text node; m_pText then stays null and the question shows
    // without the given text.
    if (layer != nullptr && layer->m_pText != nullptr) {
        layer->m_pText->setText(text);
    }
    return layer;
}

QXConfirmLayer* QXConfirmLayer::Show(const std::string& file, const std::string& text,
                                     const std::string& caption, Callback callback) {
    QXConfirmLayer* layer = Show(file, text, std::move(callback));
    if (layer != nullptr && layer->m_pButtonOK != nullptr) {
        layer->m_pButtonOK->setText(caption);
    }
    return layer;
}

eg::SceneFileOwner::MenuHandler QXConfirmLayer::resolveMenu(const std::string& name) {
    if (name == "onClose") {
        return [this](eg::Node*) { onClose(); };
    }
    return CCBDialog::resolveMenu(name);
}

eg::SceneFileOwner::ControlHandler QXConfirmLayer::resolveControl(const std::string& name) {
    if (name == "onCancel") {
        return [this](eg::Node*, std::uint32_t) { onCancel(); };
    }
    if (name == "onOK") {
        return [this](eg::Node*, std::uint32_t) { onOK(); };
    }
    return CCBDialog::resolveControl(name);
}

void QXConfirmLayer::assignMember(const std::string& name, eg::Node* node) {
    bindMember(name, node, "m_pText", m_pText);
    bindMember(name, node, "m_pTitleText", m_pTitleText);
    bindMember(name, node, "m_pButtonOK", m_pButtonOK);
    bindMember(name, node, "m_pButtonCancel", m_pButtonCancel);
    // The base class gets every name as well, even one that a field above has taken.
    CCBDialog::assignMember(name, node);
}

void QXConfirmLayer::AfterCreate() {
    setKeyboardEnabledImpl(true);
    // The match is on the whole string, folder and ".ccbi" included. For a notice, the same onOK
    // button goes into both key lists.
    if (isNotice(getFileName())) {
        const KeyButton ok{"onOK", false, "ok"};
        setKeyButtons({ok}, {ok});
    }
}

void QXConfirmLayer::onOK() {
    if (!IsCanOperate()) {
        return;
    }
    OnButtonClick(this);
    PlayAnimation("Disappear");
    // Popped before answering, so a dialog the callback pushes lands on a stack this one has
    // already left.
    CCBDialogManager::PopDialog();
    answer(true);
}

void QXConfirmLayer::onClose() {
    if (!IsCanOperate()) {
        return;
    }
    OnButtonClick(this);
    Close();
}

void QXConfirmLayer::onCancel() {
    if (!IsCanOperate()) {
        return;
    }
    OnButtonClick(this);
    Close();
}

// Does not ask IsCanOperate itself; onClose and onCancel do so before calling it.
void QXConfirmLayer::Close() {
    PlayAnimation("Disappear");
    CCBDialogManager::PopDialog();
    answer(false);
}

// The callback may open another confirmation and so replace the stored one while it runs.
void QXConfirmLayer::answer(bool confirmed) {
    // The local copy keeps the running function alive if m_callback is replaced meanwhile. An
    // empty callback is skipped, so a question may be shown without one.
    if (Callback callback = m_callback) {
        callback(confirmed);
    }
}
