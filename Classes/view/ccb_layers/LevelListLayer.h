#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "view/common/CCBDialog.h"

namespace eg {
class PushButton;
class SliceImage;
class TextNode;
class VScroller;
}  // namespace eg
class LevelListChapterNode;
class LevelListLevelNode;
class TopDialogKeys;

// The level list: one chapter at a time as a grid of level cells, paging between chapters,
// and a scrolling chapter menu to jump to any open chapter. Any level already reached can be
// started from here (a replay pays nothing). Keys: the arrows move the cursor between the
// reached levels, Enter starts the one under it, PageUp/PageDown change chapter, Esc closes
// the chapter menu or goes back to the main screen.
class LevelListLayer : public CCBDialog {
public:
    // The per-frame update(float) stays callable beside this class's own update.
    using eg::Node::update;
    static constexpr const char* CHAPTER_NODE_FILE = "ccbs/items/level_list_chapter_node.ccbi";
    static constexpr const char* LEVEL_NODE_FILE = "ccbs/items/level_list_level_node.ccbi";
    // Level cells per row of the grid.
    static constexpr int LEVELS_PER_ROW = 5;

    LevelListLayer();
    ~LevelListLayer() override;

    void assignMember(const std::string& name, eg::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;

    // Shows the shown chapter's levels and refreshes the chapter menu.
    void update();
    void updateChapterListContent();
    // Scrolls the chapter menu so that `chapter` is in view.
    void updateChapterListPos(int chapter);
    void showChapters();
    void hideChapters();
    // True (with the tip "Chapter locked") when the player has not reached `chapter`.
    bool processValidChapter(int chapter);
    LevelListChapterNode* createChapterNode();
    LevelListLevelNode* createLevelNode();

    void onHome();
    void onChapterMenu();
    void onPrevChapter();
    void onNextChapter();
    void onChapter(eg::Node* sender);
    void onLevel(eg::Node* sender);

    int getShownChapter() const { return m_nChapterId; }
    bool isChapterMenuOpen() const { return m_bChapterMenuOpen; }
    int getSelectedLevel() const { return m_nSelectedLevel; }
    eg::VScroller* getScrollView() const { return m_pScrollView.get(); }
    float getChapterHeight() const { return m_fChapterHeight; }

protected:
    Action buttonAction(const std::string& name) override;

private:
    // Where cell `index` of a chapter goes, inside "m_pChapterNode".
    eg::Vec2 levelPosition(int index) const;
    // Moves the key cursor by `step` levels within the reached levels of the shown chapter.
    void moveSelection(int step);
    void placeCursor();
    void onKey(int code);

    eg::Node* m_pChapterNode = nullptr;
    eg::TextNode* m_pChpaterId1 = nullptr;
    eg::TextNode* m_pChpaterId2 = nullptr;
    eg::TextNode* m_pChpaterId3 = nullptr;
    eg::SliceImage* m_pChapterFrame = nullptr;
    eg::Node* m_pLevelNode0 = nullptr;
    eg::Node* m_pLevelNode1 = nullptr;
    eg::PushButton* m_pPrevChapterBtn = nullptr;
    eg::PushButton* m_pNextChapterBtn = nullptr;
    eg::Node* m_pChapterMusk = nullptr;
    eg::Node* m_pChapterClickMusk = nullptr;
    eg::Node* m_pChapterLayer = nullptr;
    eg::Node* m_pScrollNode = nullptr;
    // The key cursor over the selected level cell and the chapter's backdrop (optional in
    // the file).
    eg::Node* m_pLevelCursor = nullptr;
    eg::SliceImage* m_pBackground = nullptr;

    eg::Retained<eg::VScroller> m_pScrollView;
    int m_nChapterId = 1;
    bool m_bChapterMenuOpen = false;
    int m_nSelectedLevel = 0;
    std::unique_ptr<TopDialogKeys> m_keys;

    // Layout measured from the files once the screen is built (they follow the design width).
    eg::Vec2 m_firstLevelPos;
    eg::Vec2 m_levelInterval;
    eg::Size m_frameSize5Level;
    float m_fChapterHeight = 0.0f;
};
