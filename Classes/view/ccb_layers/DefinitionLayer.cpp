/*
 * Fills a dialog card with one word's dictionary entry and lets the arrow keys walk through a list
 * of found words. show() is the one place that writes the labels; step() only picks a neighbouring
 * word and hands it to show(), so the remembered word and the card change together. Key presses
 * come in through the listener made in AfterCreate() and have no effect until setFoundWords() has
 * supplied a list that holds the shown word.
 */
#include "view/ccb_layers/DefinitionLayer.h"

#include <algorithm>
#include <optional>

#include "Platform/QXPlatformUtil.h"
#include "engine/input/KeyCode.h"
#include "engine/nodes/TextNode.h"
#include "table/WordDefinitions.h"

namespace {

const char* const PART_MEMBERS[] = {"m_pPart0", "m_pPart1"};
const char* const SENSE_MEMBERS[] = {"m_pSense0", "m_pSense1"};

// An empty text hides the label, so callers clear a row by passing "". A null label is skipped.
void setLabel(eg::TextNode* label, const std::string& text) {
    if (label != nullptr) {
        label->setText(text);
        label->setVisible(!text.empty());
    }
}

}  // namespace

DefinitionLayer::DefinitionLayer() {
    m_bRemoveOnDisappear = true;
}

void DefinitionLayer::assignMember(const std::string& name, eg::Node* node) {
    bindMember(name, node, "m_pWord", m_pWord);
    bindMember(name, node, "m_pBaseForm", m_pBaseForm);
    bindMember(name, node, "m_pNone", m_pNone);
    for (int i = 0; i < SENSE_ROWS; ++i) {
        bindMember(name, node, PART_MEMBERS[i], m_pPart[i]);
        bindMember(name, node, SENSE_MEMBERS[i], m_pSense[i]);
    }
    CCBDialog::assignMember(name, node);
}

void DefinitionLayer::AfterCreate() {
    setKeyboardEnabledImpl(true);
    // Left/Right step through the found words; Tab still moves the keyboard focus.
    setUsesArrowKeys(true);
    m_keys = std::make_unique<TopDialogKeys>(this, [this](int code) { onKey(code); });
}

void DefinitionLayer::onKey(int code) {
    if (code == eg::KEY_LEFT) {
        step(-1);
    } else if (code == eg::KEY_RIGHT) {
        step(1);
    }
}

CCBDialog::Action DefinitionLayer::buttonAction(const std::string& name) {
    return findAction<DefinitionLayer>(
        this, name, {{"onClose", &DefinitionLayer::onClose}, {"onWeb", &DefinitionLayer::onWeb}});
}

void DefinitionLayer::show(std::string word) {
    m_word = std::move(word);
    const std::optional<WordDefinitions::Entry> entry = WordDefinitions::shared().find(m_word);
    setLabel(m_pWord, m_word);
    setLabel(m_pBaseForm, entry && !entry->baseForm.empty() ? "a form of " + entry->baseForm : "");
    setLabel(m_pNone, entry ? "" : NO_DEFINITION);
    // Rows beyond the last sense are cleared as well, because the same card is refilled on every
    // step: after a word with two senses, a word with one must blank row 1.
    for (std::size_t i = 0; i < static_cast<std::size_t>(SENSE_ROWS); ++i) {
        const bool has = entry && i < entry->senses.size();
        setLabel(m_pPart[i], has ? entry->senses[i].partOfSpeech : "");
        setLabel(m_pSense[i], has ? entry->senses[i].text : "");
    }
}

void DefinitionLayer::setFoundWords(std::vector<std::string> words) {
    m_foundWords = std::move(words);
}

void DefinitionLayer::step(int offset) {
    const auto shown = std::find(m_foundWords.begin(), m_foundWords.end(), m_word);
    const auto count = static_cast<int>(m_foundWords.size());
    if (shown == m_foundWords.end() || count < 2) {
        return;
    }
    const int at = static_cast<int>(shown - m_foundWords.begin());
    // Adding count before the second remainder keeps the index out of the negatives: with 3 words,
    // at 0 and offset -1, -1 % 3 is -1, and -1 + 3 gives 2, the last word. show() takes its
    // argument by value, so the list keeps its own copy of the word.
    show(m_foundWords[static_cast<std::size_t>(((at + offset) % count + count) % count)]);
}

void DefinitionLayer::onWeb() {
    QXPlatformUtil::OpenDictionary(m_word);
}

void DefinitionLayer::onClose() {
    PlayDisappear();
}
