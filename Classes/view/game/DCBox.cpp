/*
 * Rebuilds the whole daily board whenever a word is found or a letter hinted, because the new word
 * can shift the others. Each rebuild sorts the shown words, reserves room for likely further ones
 * and places fresh boxes; the base class then animates the new word or letter on them. The score
 * event and the dictionary buttons come after that, as both need the new boxes. The puzzle must
 * already count a word as found, or as its hint word, before the board is told, otherwise the word
 * has no boxes to animate.
 */
#include "view/game/DCBox.h"

#include <algorithm>
#include <iterator>

#include "base/DCAddCurScoreEvent.h"
#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/TextNode.h"
#include "libOrvSDK/core/OrvLog.h"
#include "logic/DailyChallengeLogic.h"
#include "logic/LogicManager.h"
#include "table/TableColumns.h"
#include "view/ccb_items/CharNode.h"
#include "view/ccb_items/PuzzleDCWordPointNode.h"
#include "view/game/BoxWord.h"

namespace {

constexpr int ERROR_LOG_LEVEL = 2;

}  // namespace

DCBox::Rules DCBox::rulesFor(int dayLevel) {
    Rules rules;
    const FIELD* row = DailyChallengeLogic::getRuleRow(dayLevel);
    if (row == nullptr) {
        // Logged under the board's source position, like every failure of the boards.
        OrvLog(ERROR_LOG_LEVEL, "%s:%d", "Classes/view/game/Box", __LINE__);
        // With the empty rules every word scores 0 and the required score of 0 is met at once, so
        // no extra room is planned.
        return rules;
    }
    rules.minLength = row[DailyChallengeColumn::MIN_LENGTH].iValue;
    rules.requiredScore = row[DailyChallengeColumn::POINTS].iValue;
    // The board plans with the same word scores as the puzzle counts.
    std::shared_ptr<DailyChallengeLogic> logic =
        GameRuntime::GetInstance()->getLogicManager()->getDailyChallengeLogic();
    // The lambda holds the shared pointer, which keeps the logic alive as long as the rules are.
    rules.scoreOf = [logic](int length) { return logic->getScoreByWordLength(length); };
    return rules;
}

DCBox::DCBox(eg::Node* boxNode, std::shared_ptr<RunningPuzzle> puzzle, DictHandler onDict,
             eg::TextNode* tipLabel, Rules rules)
    : Box(boxNode, std::move(puzzle), std::move(onDict)),
      m_pDCTip(tipLabel),
      m_rules(std::move(rules)) {}

void DCBox::start() {
    // The empty word matches no shown word, so in a resumed puzzle the found words appear as
    // already shown, without a reveal.
    if (!refresh("")) {
        displayExplanation();
    }
    GameEvent::dispatch(GameEvent(GameEvent::GE_DC_BOX_START));
    enableAllWordsDictBtns();
}

void DCBox::show(const std::string& word) {
    refresh(word);
    Box::show(word);
    addDCProgressScore(word);
    // The rebuild replaced the boxes of all words and may have moved their tags, so enabling the
    // new word's buttons alone would leave the older words without theirs.
    enableAllWordsDictBtns();
}

void DCBox::hint(const RunningPuzzle::HintInfo& info) {
    refresh(info.word);
    Box::hint(info);
    // Points are flown only when the hint gave the last letter; a partly hinted word earns nothing
    // yet.
    if (info.index + 1 == static_cast<int>(info.word.size())) {
        addDCProgressScore(info.word);
    }
    enableAllWordsDictBtns();
}

bool DCBox::refresh(const std::string& word) {
    if (m_pDCTip != nullptr) {
        m_pDCTip->setVisible(false);
    }
    clearBoard();
    std::vector<std::string> shown = m_puzzle->getFoundWords();
    const std::string& hintWord = m_puzzle->getHintWord();
    // A hint word that has since been found is already in the list and must not be added a second
    // time.
    const bool hinting = !hintWord.empty() && !m_puzzle->isFound(hintWord);
    if (hinting) {
        shown.push_back(hintWord);
    }
    if (shown.empty()) {
        return false;
    }
    // Sorting comes before planning, which appends behind these words. Index i therefore means the
    // same word in the plan and in the loop below, and each box lands in the slot computed for it.
    std::sort(shown.begin(), shown.end(), wordCmp);
    // Room for the planned words; boxes only for the shown ones.
    const std::vector<std::string> planned = calcPreTotalWords(shown);
    PuzzleLayout layout;
    const PuzzleLayout::PreInfoInBox info =
        layout.calcPreInfoInBox(planned, m_pBoxNode->contentSize());
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        const std::string& current = shown[static_cast<std::size_t>(i)];
        auto boxes = BoxWord::create();
        for (int j = 0; j < static_cast<int>(current.size()); ++j) {
            int anim = CharNode::ANIM_SHOWING;
            if (hinting && current == hintWord) {
                anim =
                    j < m_puzzle->getHintedCount() ? CharNode::ANIM_HINTING : CharNode::ANIM_EMPTY;
            } else if (current == word) {
                anim = CharNode::ANIM_EMPTY;  // the reveal that follows plays its animation
            }
            placeBox(info, i, j, current, CharNode::BOX_NORMAL, anim, *boxes);
        }
        m_words[current] = boxes;
    }
    return true;
}

// Adds unfound words in the puzzle's order until the score is reached, and the last one may
// overshoot: with 10 required, 6 shown and words worth 3 each, two are added for a total of 12.
std::vector<std::string> DCBox::calcPreTotalWords(const std::vector<std::string>& shown) const {
    int sum = 0;
    for (const std::string& word : shown) {
        sum += scoreOf(word);
    }
    std::vector<std::string> planned = shown;
    for (const std::string& word : m_puzzle->getUnfoundWords()) {
        if (sum >= m_rules.requiredScore) {
            break;
        }
        // An unfinished hint word is already among the shown words and its score is in the sum.
        if (word == m_puzzle->getHintWord()) {
            continue;
        }
        planned.push_back(word);
        sum += scoreOf(word);
    }
    return planned;
}

void DCBox::addDCProgressScore(const std::string& word) {
    const std::shared_ptr<BoxWord> boxes = getBoxWord(word);
    if (!boxes || boxes->getCharNodes().empty()) {
        return;
    }
    // Sends the first box's world position, so a listener need not know the board's own
    // coordinates.
    GameEvent::dispatch(DCAddCurScoreEvent(boxes->getCharNodes().front()->worldPosition()));
}

void DCBox::displayExplanation() {
    const int minLength = m_rules.minLength;
    const int maxLength = m_puzzle->getTargetWordsMaxLength();
    m_pBoxNode->removeAllChildren();
    if (m_pDCTip != nullptr) {
        m_pDCTip->setText(FormatStr("Swipe any %d-%d letters to build words and get points!",
                                    minLength, maxLength));
        m_pDCTip->setVisible(true);
    }
    const float scale = explanationScale(maxLength);
    // One row per accepted length, evenly spaced from the top of the rows' part down.
    const float width = m_pBoxNode->contentSize().width;
    const float top = explanationTop();
    // The rows leave equal gaps above and below too, hence one gap more than rows. Lengths 3 to 6
    // under a top of 500 give 500 / 5 = 100, with rows at 400, 300, 200 and 100.
    const float spacing = top / static_cast<float>(maxLength - minLength + 2);
    for (int length = minLength, row = 1; length <= maxLength; ++length, ++row) {
        PuzzleDCWordPointNode* node = PuzzleDCWordPointNode::createWithCache();
        m_pBoxNode->addChild(node);
        node->update(length, scoreOfLength(length), scale);
        node->setPosition({width * 0.5f, top - static_cast<float>(row) * spacing});
    }
    m_words.clear();
}

float DCBox::explanationTop() const {
    const float height = m_pBoxNode->contentSize().height;
    if (m_pDCTip == nullptr) {
        return height;
    }
    // The tip has its own coordinates, so its origin goes through world space into the board's. In
    // a board 600 high, a result of 450 becomes the top, while 650 or a negative value means the
    // tip lies outside and the full 600 is used.
    const float tipBottom = m_pBoxNode->toLocal(m_pDCTip->toWorld({0, 0})).y;
    return tipBottom > 0 && tipBottom < height ? tipBottom : height;
}

float DCBox::explanationScale(int maxLength) {
    // The scales of the lengths 3 to 7; other lengths take the nearest one.
    static constexpr float SCALES[] = {1.0f, 1.0f, 0.8f, 0.7f, 0.6f};
    constexpr int FIRST = 3;
    constexpr int LAST = FIRST + static_cast<int>(std::size(SCALES)) - 1;
    // A longest word of 5 letters reads index 2, a scale of 0.8; 9 letters are clamped to 7 and
    // get 0.6.
    return SCALES[std::clamp(maxLength, FIRST, LAST) - FIRST];
}

// Equal words return false, as std::sort requires of its comparison.
bool DCBox::wordCmp(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    return a < b;
}

int DCBox::scoreOf(const std::string& word) const {
    return scoreOfLength(static_cast<int>(word.size()));
}

int DCBox::scoreOfLength(int length) const {
    // Rules without a scoring function give 0 points for any length.
    return m_rules.scoreOf ? m_rules.scoreOf(length) : 0;
}
