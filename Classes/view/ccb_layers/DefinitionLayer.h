#pragma once

#include <memory>
#include <string>
#include <vector>

#include "view/common/CCBDialog.h"
#include "view/common/OpenedWith.h"
#include "view/common/TopDialogKeys.h"

namespace eg {
class TextNode;
}

// The definition card of a found word, over the board: the word, its offline senses (or "No
// definition offline") and a button that opens the word's dictionary page in the browser.
// Left and Right step to the previous and next of the puzzle's found words (the board's
// words are not buttons, so this is the keyboard's way to every found word's card).
class DefinitionLayer : public CCBDialog, public OpenedWith<std::string> {
public:
    static constexpr int SENSE_ROWS = 2;
    static constexpr const char* NO_DEFINITION = "No definition offline";

    DefinitionLayer();

    void assignMember(const std::string& name, eg::Node* node) override;
    void AfterCreate() override;
    // Fills the card with `word`'s entry; the table is read on the first card.
    void show(std::string word) override;
    // The found words Left and Right step through, in the order they were found; the ends
    // wrap. Without them (or with one word) the keys do nothing.
    void setFoundWords(std::vector<std::string> words);
    // Shows the found word `offset` places after the shown one (negative: before).
    void step(int offset);

    void onWeb();
    void onClose();

    const std::string& word() const { return m_word; }

protected:
    Action buttonAction(const std::string& name) override;

private:
    void onKey(int code);

    std::string m_word;
    std::vector<std::string> m_foundWords;
    std::unique_ptr<TopDialogKeys> m_keys;
    eg::TextNode* m_pWord = nullptr;
    eg::TextNode* m_pBaseForm = nullptr;
    eg::TextNode* m_pNone = nullptr;
    eg::TextNode* m_pPart[SENSE_ROWS] = {};
    eg::TextNode* m_pSense[SENSE_ROWS] = {};
};
