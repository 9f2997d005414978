#pragma once

#include <functional>
#include <string>

#include "view/common/CCBDialog.h"

namespace eg {
class TextNode;
}

// The yes/no question the game asks through many small scene files (update prompts, the
// daily-challenge lock, notifications, thanks): one class shows any of them and reports the
// answer through a callback once the question has left the stack.
class QXConfirmLayer : public CCBDialog {
public:
    using Callback = std::function<void(bool confirmed)>;

    QXConfirmLayer();

    // Pushes `file`; null (and no callback kept) when its root is not a confirmation.
    static QXConfirmLayer* Show(const std::string& file, Callback callback);
    static QXConfirmLayer* Show(const std::string& file, const std::string& text,
                                Callback callback);
    static QXConfirmLayer* Show(const std::string& file, const std::string& text,
                                const std::string& caption, Callback callback);

    MenuHandler resolveMenu(const std::string& name) override;
    ControlHandler resolveControl(const std::string& name) override;
    void assignMember(const std::string& name, eg::Node* node) override;
    void AfterCreate() override;

    void onOK();
    void onClose();
    void onCancel();
    // Disappears, leaves the stack and answers no.
    void Close();

    eg::TextNode* text() const { return m_pText; }
    eg::TextNode* titleText() const { return m_pTitleText; }
    eg::TextNode* buttonOK() const { return m_pButtonOK; }
    eg::TextNode* buttonCancel() const { return m_pButtonCancel; }

private:
    void answer(bool confirmed);

    Callback m_callback;
    eg::TextNode* m_pText = nullptr;
    eg::TextNode* m_pTitleText = nullptr;
    eg::TextNode* m_pButtonOK = nullptr;
    eg::TextNode* m_pButtonCancel = nullptr;
};
