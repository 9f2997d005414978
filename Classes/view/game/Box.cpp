/*
 * Builds the letter boxes of a puzzle's target words and changes their state as words are found or
 * hinted. The start call clears the area, asks the layout for the box size and places the letters;
 * found and hinted letters get their state from the puzzle, so a resumed game looks as it was
 * left. Afterwards reveals and hints look a word up in the word map, which is keyed by its text. A
 * press on a dictionary button travels through the constructor's handler and comes back in through
 * onDict, where the button's tag is turned into a word again.
 */
#include "view/game/Box.h"

#include <algorithm>

#include "base/FatalAssert.h"
#include "base/UIDataChangeEvent.h"
#include "base/ViewFlyChangeEvent.h"
#include "engine/controls/PushButton.h"
#include "engine/nodes/Node.h"
#include "view/ccb_items/CharNode.h"
#include "view/game/BoxWord.h"

namespace {

constexpr int REGULAR_PUZZLE = 0;
constexpr int BONUS_ONE_WORD = 1;
constexpr int BONUS_LINE = 2;

}  // namespace

Box::Box(eg::Node* boxNode, std::shared_ptr<RunningPuzzle> puzzle, DictHandler onDict)
    : m_pBoxNode(boxNode), m_puzzle(std::move(puzzle)), m_onDict(std::move(onDict)) {}

Box::~Box() = default;

void Box::start() {
    clearBoard();
    const std::vector<std::string>& words = m_puzzle->getTargetWords();
    PuzzleLayout layout;
    const PuzzleLayout::PreInfoInBox info =
        layout.calcPreInfoInBox(words, m_pBoxNode->contentSize());
    for (int i = 0; i < static_cast<int>(words.size()); ++i) {
        auto boxes = BoxWord::create();
        for (int j = 0; j < static_cast<int>(words[i].size()); ++j) {
            placeBox(info, i, j, words[i], getBoxType(i, j), getBoxAnim(i, j), *boxes);
        }
        // Stored before the buttons are enabled below, because enableDictBtns takes both its tags
        // and its boxes from this map.
        m_words[words[i]] = boxes;
    }
    enableAllWordsDictBtns();
}

void Box::show(const std::string& word) {
    revealWord(word);
}

void Box::hint(const RunningPuzzle::HintInfo& info) {
    const std::shared_ptr<BoxWord> boxes = getBoxWord(info.word);
    if (!boxes) {
        return;
    }
    // The last letter completes the word, so the whole word is revealed instead of one letter. For
    // "CAT", index 2 takes this branch, while 0 and 1 only animate their own box; an index outside
    // the boxes does nothing.
    if (info.index + 1 == static_cast<int>(info.word.size())) {
        revealWord(info.word);
    } else if (info.index >= 0 && info.index < static_cast<int>(boxes->getCharNodes().size())) {
        boxes->getCharNodes()[static_cast<std::size_t>(info.index)]->setBoxAnim(
            CharNode::ANIM_HINT);
    }
}

void Box::revealWord(const std::string& word) {
    const std::shared_ptr<BoxWord> boxes = getBoxWord(word);
    if (!boxes) {
        return;
    }
    for (CharNode* box : boxes->getCharNodes()) {
        box->setBoxAnim(CharNode::ANIM_SHOW);
    }
    playBonusWordAnim(word);
    enableDictBtns(word);
}

// A tag is the word's position in m_tags, which follows the map's sorted order: with "CAT" and
// "ACE" on the board, "ACE" is 0 and "CAT" is 1. Only words present at the last enableDictBtns
// call have one.
int Box::getWordTag(const std::string& word) const {
    const auto found = std::find(m_tags.begin(), m_tags.end(), word);
    if (found == m_tags.end()) {
        QX_FATAL("Should find WordTag");
    }
    return static_cast<int>(found - m_tags.begin());
}

const std::string& Box::getWordByTag(int tag) const {
    if (tag < 0 || tag >= static_cast<int>(m_tags.size())) {
        QX_FATAL("Sould find WordByTag");
    }
    return m_tags[static_cast<std::size_t>(tag)];
}

void Box::onDict(eg::Object* sender, unsigned event) {
    auto* button = dynamic_cast<eg::PushButton*>(sender);
    if (button == nullptr) {
        QX_FATAL("Should be ControlButton");
    }
    const std::string word = getWordByTag(button->tag());
    if (const std::shared_ptr<BoxWord> boxes = getBoxWord(word)) {
        // Runs for every event, before the release check, so the other boxes also lose their
        // highlight when the finger leaves the button.
        for (CharNode* box : boxes->getCharNodes()) {
            eg::PushButton* other = box->getDictBtn();
            if (other != nullptr && other != button) {
                other->setHighlighted(button->isHighlighted());
            }
        }
    }
    if (event != eg::PushButton::TOUCH_UP_INSIDE) {
        return;
    }
    if (m_lookUp) {
        m_lookUp(word);
    } else {
        m_puzzle->openDictionary(word);
    }
}

// Rebuilds the tag list from the current words on each call. While the set of words stays the same
// the numbers do too, so buttons enabled earlier remain valid; once words are added or removed,
// the buttons of all found words must be enabled again.
void Box::enableDictBtns(const std::string& word) {
    m_tags.clear();
    for (const auto& entry : m_words) {
        m_tags.push_back(entry.first);
    }
    const std::shared_ptr<BoxWord> boxes = getBoxWord(word);
    if (!boxes) {
        return;
    }
    const int tag = getWordTag(word);
    for (CharNode* box : boxes->getCharNodes()) {
        eg::PushButton* button = box->getDictBtn();
        if (button == nullptr) {
            continue;
        }
        button->setVisible(true);
        button->setEnabled(true);
        button->setTag(tag);
        // A word can be enabled repeatedly; without this, one press would call the handler once
        // per earlier call.
        button->removeTargets(eg::PushButton::ALL_EVENTS);
        button->addTarget(
            button,
            [this](eg::Object* sender, eg::PushButton::Event event) {
                if (m_onDict) {
                    m_onDict(sender, event);
                }
            },
            eg::PushButton::ALL_EVENTS);
    }
}

void Box::enableAllWordsDictBtns() {
    for (const auto& entry : m_words) {
        if (m_puzzle->isFound(entry.first)) {
            enableDictBtns(entry.first);
        }
    }
}

void Box::playBonusWordAnim(const std::string& word) {
    const std::shared_ptr<BoxWord> boxes = getBoxWord(word);
    if (!isBonusWord(word) || !boxes || boxes->getCharNodes().empty()) {
        return;
    }
    ViewFlyChangeEvent::flyOneCoinFrom(boxes->getCharNodes().front());
}

std::shared_ptr<BoxWord> Box::getBoxWord(const std::string& word) const {
    const auto found = m_words.find(word);
    return found == m_words.end() ? nullptr : found->second;
}

int Box::getBoxType(int wordIndex, int charIndex) const {
    const std::string& word = m_puzzle->getTargetWords()[static_cast<std::size_t>(wordIndex)];
    if (!isBonusWord(word)) {
        return CharNode::BOX_NORMAL;
    }
    // With this kind, "CAT" gets BOX_BONUS_2 on C and BOX_BONUS_1 on A and T; with the line kind
    // all three get BOX_BONUS_2.
    if (m_puzzle->getBonusKind() == BONUS_ONE_WORD) {
        return charIndex == 0 ? CharNode::BOX_BONUS_2 : CharNode::BOX_BONUS_1;
    }
    return CharNode::BOX_BONUS_2;
}

int Box::getBoxAnim(int wordIndex, int charIndex) const {
    const std::string& word = m_puzzle->getTargetWords()[static_cast<std::size_t>(wordIndex)];
    // Found is tested before hinted, so a finished word shows all its letters. For an unfound
    // "HOUSE" with two letters hinted, H and O get the hint state and the rest stay empty.
    if (m_puzzle->isFound(word)) {
        return CharNode::ANIM_SHOW;
    }
    if (word == m_puzzle->getHintWord() && charIndex < m_puzzle->getHintedCount()) {
        return CharNode::ANIM_HINT;
    }
    return CharNode::ANIM_EMPTY;
}

// The nodes and the map go together, since the map's entries hold plain pointers to the removed
// boxes.
void Box::clearBoard() {
    m_pBoxNode->removeAllChildren();
    m_words.clear();
}

CharNode* Box::placeBox(const PuzzleLayout::PreInfoInBox& info, int wordIndex, int charIndex,
                        const std::string& word, int type, int anim, BoxWord& boxes) {
    const eg::Vec2 position =
        PuzzleLayout::calcInfoInBox(info, wordIndex, charIndex, static_cast<int>(word.size()));
    CharNode* box = CharNode::createWithCache();
    box->createBox(type, anim, word[static_cast<std::size_t>(charIndex)]);
    box->setPosition(position);
    // The layout's box size is reached by scaling from the width alone: a size of 60 for a box 80
    // wide gives 0.75.
    box->setScale(info.boxSize / box->contentSize().width);
    m_pBoxNode->addChild(box);
    boxes.addCharNode(box);
    return box;
}

// The bonus word of a regular puzzle: its last target word, when the level pays a bonus.
bool Box::isBonusWord(const std::string& word) const {
    const std::vector<std::string>& words = m_puzzle->getTargetWords();
    const int kind = m_puzzle->getBonusKind();
    return m_puzzle->getType() == REGULAR_PUZZLE &&
           (kind == BONUS_ONE_WORD || kind == BONUS_LINE) && !words.empty() && words.back() == word;
}
