/*
 * Fills a level cell from a LevelInfo and from the level table, which supplies the word count.
 * wordCount reads the count from the comma-separated word list, update writes the texts and tags
 * both buttons, and the state's timeline sets the look last. A missing table row costs the cell
 * its count but not its title or buttons.
 */
#include "view/ccb_items/LevelListLevelNode.h"

#include <algorithm>

#include "base/StringHelper.h"
#include "engine/controls/PushButton.h"
#include "engine/nodes/TextNode.h"
#include "game/RegularRunningPuzzle.h"
#include "logic/MissingRowLog.h"
#include "table/TableColumns.h"
#include "view/common/BindMember.h"

namespace {

// The state timelines, by `ChapterLogic::LevelInfo::State`.
constexpr const char* kStateTimelines[] = {"finish", "current", "lock"};

// The number of target words of the level, or -1 when the level table lacks its row (a broken
// download: logged, and the cell shows no count).
int wordCount(int level) {
    const FIELD* row = RegularRunningPuzzle::levelRow(level);
    if (row == nullptr) {
        QX_LOG_MISSING_ROW();
        return -1;
    }
    const std::string words = row[LevelColumn::WORDS].pString;
    // Commas separate the words, so "cat,dog,sun" has two commas and three words. An empty list
    // needs its own case, because adding one would report a word that isn't there.
    return words.empty() ? 0 : static_cast<int>(std::count(words.begin(), words.end(), ',')) + 1;
}

void setText(eg::TextNode* label, const std::string& text) {
    if (label != nullptr) {
        label->setText(text);
    }
}

}  // namespace

void LevelListLevelNode::assignMember(const std::string& name, eg::Node* node) {
    bindSceneMember(name, node, "m_pLevel", m_pLevel);
    bindSceneMember(name, node, "m_pWordNum", m_pWordNum);
    bindSceneMember(name, node, "m_pLine", m_pLine);
    bindSceneMember(name, node, "m_pPlayBtn", m_pPlayBtn);
    bindSceneMember(name, node, "m_pReplayBtn", m_pReplayBtn);
    CCBAnimNode::assignMember(name, node);
}

void LevelListLevelNode::update(const ChapterLogic::LevelInfo& info, bool lineVisible) {
    m_nLevel = info.level;
    setText(m_pLevel, FormatStr("Level %d", info.level));
    const int words = wordCount(info.level);
    // A missing row writes an empty text instead of skipping the label, so a reused cell doesn't
    // keep the count of another level. A count of 0 still reads "0 words".
    setText(m_pWordNum, words < 0 ? std::string() : FormatStr("%d words", words));
    if (m_pLine != nullptr) {
        m_pLine->setVisible(lineVisible);
    }
    // Both buttons get the level whatever the state is, so either one leads to this level.
    for (eg::PushButton* button : {m_pPlayBtn, m_pReplayBtn}) {
        if (button != nullptr) {
            button->setTag(info.level);
        }
    }
    // States outside 0 to 2 take the nearest end: 3 plays "lock".
    PlayAnimation(kStateTimelines[std::clamp(info.state, 0, 2)]);
}
