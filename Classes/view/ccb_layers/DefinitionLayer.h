#pragma once

#include <string>

#include "view/common/CCBDialog.h"
#include "view/common/OpenedWith.h"

namespace eg {
class TextNode;
}

// The definition card of a found word, over the board: the word, its offline senses (or "No
// definition offline") and a button that opens the word's dictionary page in the browser.
class DefinitionLayer : public CCBDialog, public OpenedWith<std::string> {
public:
    static constexpr int SENSE_ROWS = 2;
    static constexpr const char* NO_DEFINITION = "No definition offline";

    DefinitionLayer();

    void assignMember(const std::string& name, eg::Node* node) override;
    void AfterCreate() override;
    // Fills the card with `word`'s entry; the table is read on the first card.
    void show(std::string word) override;

    void onWeb();
    void onClose();

    const std::string& word() const { return m_word; }

protected:
    Action buttonAction(const std::string& name) override;

private:
    std::string m_word;
    eg::TextNode* m_pWord = nullptr;
    eg::TextNode* m_pBaseForm = nullptr;
    eg::TextNode* m_pNone = nullptr;
    eg::TextNode* m_pPart[SENSE_ROWS] = {};
    eg::TextNode* m_pSense[SENSE_ROWS] = {};
};
