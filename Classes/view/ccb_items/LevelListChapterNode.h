#pragma once

#include <array>

#include "logic/ChapterLogic.h"
#include "view/common/CCBAnimNode.h"

namespace eg {
class PushButton;
class TextNode;
}  // namespace eg

// One chapter of the level list's chapter menu: its title, how far the player is in it, and
// a look for each state (cleared, in progress, locked). Pooled like the level cells.
class LevelListChapterNode : public CCBAnimNode {
public:
    // The per-frame update(float) stays callable beside this class's own update.
    using eg::Node::update;
    static constexpr int TITLE_COUNT = 6;

    void assignMember(const std::string& name, eg::Node* node) override;

    void update(const ChapterLogic::ChapterInfo& info);

    eg::PushButton* getClickBtn() const { return m_pClickBtn; }

private:
    std::array<eg::TextNode*, TITLE_COUNT> m_pChapter{};
    eg::TextNode* m_pProgressInfo = nullptr;
    eg::TextNode* m_pProgressInfo2 = nullptr;
    eg::PushButton* m_pClickBtn = nullptr;
};
