#pragma once

#include "logic/ChapterLogic.h"
#include "view/common/CCBAnimNode.h"

namespace eg {
class PushButton;
class TextNode;
}  // namespace eg

// One level of the level list: its number, how many words it asks for, and a look for each
// of its states (cleared, current, locked). Cells are pooled and handed out again for every
// chapter shown, so `update` sets everything a cell shows.
class LevelListLevelNode : public CCBAnimNode {
public:
    // The per-frame update(float) stays callable beside this class's own update.
    using eg::Node::update;
    void assignMember(const std::string& name, eg::Node* node) override;

    // Shows `info`'s level. `lineVisible` is whether the connector towards the next cell
    // shows.
    void update(const ChapterLogic::LevelInfo& info, bool lineVisible);

    eg::PushButton* getPlayBtn() const { return m_pPlayBtn; }
    eg::PushButton* getReplayBtn() const { return m_pReplayBtn; }
    int getLevel() const { return m_nLevel; }

private:
    eg::TextNode* m_pLevel = nullptr;
    eg::TextNode* m_pWordNum = nullptr;
    eg::Node* m_pLine = nullptr;
    eg::PushButton* m_pPlayBtn = nullptr;
    eg::PushButton* m_pReplayBtn = nullptr;
    int m_nLevel = 0;
};
