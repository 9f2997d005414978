/*
 * Fills a chapter cell from a ChapterInfo: the same title goes to several labels and the same
 * progress text to two, and the state picks the timeline that gives the cell its look.
 * assignMember has to bind the nodes first; labels that stay null are skipped.
 */
#include "view/ccb_items/LevelListChapterNode.h"

#include <algorithm>

#include "base/StringHelper.h"
#include "engine/controls/PushButton.h"
#include "engine/nodes/TextNode.h"
#include "view/common/BindMember.h"

namespace {

// The state timelines, by `ChapterLogic::ChapterInfo::State`.
constexpr const char* kStateTimelines[] = {"finish", "current", "lock"};

}  // namespace

void LevelListChapterNode::assignMember(const std::string& name, eg::Node* node) {
    for (int i = 0; i < TITLE_COUNT; ++i) {
        // The names run from m_pChapter0 to m_pChapter5, in step with the array index.
        bindSceneMember(name, node, FormatStr("m_pChapter%d", i).c_str(),
                        m_pChapter[static_cast<std::size_t>(i)]);
    }
    bindSceneMember(name, node, "m_pProgressInfo", m_pProgressInfo);
    bindSceneMember(name, node, "m_pProgressInfo2", m_pProgressInfo2);
    bindSceneMember(name, node, "m_pClickBtn", m_pClickBtn);
    CCBAnimNode::assignMember(name, node);
}

void LevelListChapterNode::update(const ChapterLogic::ChapterInfo& info) {
    const std::string title = FormatStr("Chapter %d", info.id);
    for (eg::TextNode* label : m_pChapter) {
        if (label != nullptr) {
            label->setText(title);
        }
    }
    const std::string progress = FormatStr("%d / %d", info.passed, info.total);
    for (eg::TextNode* label : {m_pProgressInfo, m_pProgressInfo2}) {
        if (label != nullptr) {
            label->setText(progress);
        }
    }
    if (m_pClickBtn != nullptr) {
        // Ties the click to the chapter now shown, as a pooled cell changes chapters.
        m_pClickBtn->setTag(info.id);
    }
    // The clamp keeps the index inside the three timelines: a state of 5 plays "lock" and -1 plays
    // "finish".
    PlayAnimation(kStateTimelines[std::clamp(info.state, 0, 2)]);
}
