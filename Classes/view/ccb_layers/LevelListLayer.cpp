/*
 * Shows one chapter's levels as a grid, with a scrolling chapter menu that can open over it. The
 * shown chapter, the selected level and the menu's open state drive the screen: a handler changes
 * the chapter and then calls update, which rebuilds title, grid, menu and cursor. AfterCreate must
 * run first, because it measures the layout that all later placing relies on. Taps on cells carry
 * their level or chapter number in the sender's tag, while the keyboard works on the selected
 * level.
 */
#include "view/ccb_layers/LevelListLayer.h"

#include <algorithm>
#include <cmath>

#include "base/FatalAssert.h"
#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "engine/controls/PushButton.h"
#include "engine/controls/VScroller.h"
#include "engine/input/KeyCode.h"
#include "engine/nodes/SliceImage.h"
#include "engine/nodes/TextNode.h"
#include "game/GameCtrl.h"
#include "logic/ChapterLogic.h"
#include "logic/LogicManager.h"
#include "store/ClientStoreData.h"
#include "store/UserData.h"
#include "view/ccb_items/LevelListChapterNode.h"
#include "view/ccb_items/LevelListLevelNode.h"
#include "view/common/CCBAnimNode.h"
#include "view/common/ChapterBackdrop.h"
#include "view/common/PooledCellButton.h"
#include "view/common/QXCCBCache.h"
#include "view/common/TopDialogKeys.h"
#include "view/common/ViewManager.h"

namespace {

// The menu is scrolled so that the chosen chapter sits this many cells above the bottom of
// the ninth visible cell (the first eight chapters show from the top).
constexpr int kChaptersBelowChosen = 4;
constexpr int kFirstScrolledChapter = 9;

std::shared_ptr<ChapterLogic> chapters() {
    return GameRuntime::GetInstance()->getLogicManager()->getChapterLogic();
}

int playerLevel() {
    return GameRuntime::GetInstance()->getClientStoreData()->getUserData()->getLevel();
}

// Accepts null, so layout nodes that AfterCreate does not assert may be absent.
void showNode(eg::Node* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

void setText(eg::TextNode* label, const std::string& text) {
    if (label != nullptr) {
        label->setText(text);
    }
}

}  // namespace

LevelListLayer::LevelListLayer() {
    m_bRemoveOnDisappear = true;
}

LevelListLayer::~LevelListLayer() = default;

void LevelListLayer::assignMember(const std::string& name, eg::Node* node) {
    bindMember(name, node, "m_pChapterNode", m_pChapterNode);
    bindMember(name, node, "m_pChpaterId1", m_pChpaterId1);
    bindMember(name, node, "m_pChpaterId2", m_pChpaterId2);
    bindMember(name, node, "m_pChpaterId3", m_pChpaterId3);
    bindMember(name, node, "m_pChapterFrame", m_pChapterFrame);
    bindMember(name, node, "m_pLevelNode0", m_pLevelNode0);
    bindMember(name, node, "m_pLevelNode1", m_pLevelNode1);
    bindMember(name, node, "m_pPrevChapterBtn", m_pPrevChapterBtn);
    bindMember(name, node, "m_pNextChapterBtn", m_pNextChapterBtn);
    bindMember(name, node, "m_pChapterMusk", m_pChapterMusk);
    bindMember(name, node, "m_pChapterClickMusk", m_pChapterClickMusk);
    bindMember(name, node, "m_pChapterLayer", m_pChapterLayer);
    bindMember(name, node, "m_pScrollNode", m_pScrollNode);
    bindMember(name, node, "m_pLevelCursor", m_pLevelCursor);
    bindMember(name, node, "m_pBackground", m_pBackground);
    CCBDialog::assignMember(name, node);
}

CCBDialog::Action LevelListLayer::buttonAction(const std::string& name) {
    return findAction<LevelListLayer>(this, name,
                                      {{"onHome", &LevelListLayer::onHome},
                                       {"onChapterMenu", &LevelListLayer::onChapterMenu},
                                       {"onPrevChapter", &LevelListLayer::onPrevChapter},
                                       {"onNextChapter", &LevelListLayer::onNextChapter}});
}

void LevelListLayer::AfterCreate() {
    CCBDialog::AfterCreate();
    // Just the nodes used later without a null check are demanded here; buttons, labels and cursor
    // are optional.
    QX_ASSERT(m_pLevelNode0 != nullptr && m_pLevelNode1 != nullptr && m_pChapterNode != nullptr &&
                  m_pChapterFrame != nullptr && m_pScrollNode != nullptr,
              "level_list_layer lacks its layout nodes");
    // 1-3. The layout the files give: first cell, step to the next row and column, the frame
    // around one row, the height of a chapter cell (a measuring cell goes back to the pool).
    m_firstLevelPos = m_pLevelNode0->position();
    // One vector supplies both steps, x for columns and y for rows, so m_pLevelNode1 has to sit
    // one column and one row away from m_pLevelNode0.
    m_levelInterval = m_pLevelNode1->position() - m_pLevelNode0->position();
    m_frameSize5Level = m_pChapterFrame->preferredSize();
    m_fChapterHeight = createChapterNode()->contentSize().height;
    QX_ASSERT(m_fChapterHeight > 0.0f, "level_list_chapter_node needs a content height");
    // 4. The chapter menu's scroll view fills its holder.
    m_pScrollView = eg::create<eg::VScroller>();
    m_pScrollView->setViewSize(m_pScrollNode->contentSize());
    m_pScrollView->setScrollBarVisible(false);
    m_pScrollView->setBounce(true);
    m_pScrollNode->addChild(m_pScrollView.get());
    // The arrow keys move this screen's own selection; Tab moves the keyboard focus.
    setUsesArrowKeys(true);
    m_keys = std::make_unique<TopDialogKeys>(this, [this](int code) { onKey(code); });
}

void LevelListLayer::OnLoad() {
    m_bChapterMenuOpen = false;
    hideChapters();
    // A player who has finished everything can be past the last level. With 100 levels and a
    // player level of 101, the list opens on level 100 and its chapter.
    const int level = std::min(playerLevel(), chapters()->getLastLevel());
    m_nChapterId = chapters()->getChapterIdByLevel(level);
    m_nSelectedLevel = level;
    update();
}

eg::Vec2 LevelListLayer::levelPosition(int index) const {
    // With 5 levels per row, index 7 lands in column 2 of row 1, both counted from 0.
    const int column = index % LEVELS_PER_ROW;
    const int row = index / LEVELS_PER_ROW;
    return {m_firstLevelPos.x + static_cast<float>(column) * m_levelInterval.x,
            m_firstLevelPos.y + static_cast<float>(row) * m_levelInterval.y};
}

void LevelListLayer::update() {
    // 1.
    const std::string title = FormatStr("CHAPTER %d", m_nChapterId);
    for (eg::TextNode* label : {m_pChpaterId1, m_pChpaterId2, m_pChpaterId3}) {
        setText(label, title);
    }
    ChapterBackdrop::apply(m_pBackground, m_nChapterId);
    // 2-3. The frame grows by a row's height for each row beyond the first.
    const std::vector<ChapterLogic::LevelInfo> levels =
        chapters()->getLevelInfosByChapterId(m_nChapterId);
    const int count = static_cast<int>(levels.size());
    // Rounds up: at 5 per row, 12 levels give (12 + 4) / 5 = 3 rows. An empty chapter still gets a
    // frame one row high.
    const int rows = std::max(1, (count + LEVELS_PER_ROW - 1) / LEVELS_PER_ROW);
    eg::Size frame = m_frameSize5Level;
    // The absolute value is needed because the row step is negative when rows run downwards. Three
    // rows add two steps to the measured height.
    frame.height += static_cast<float>(rows - 1) * std::fabs(m_levelInterval.y);
    m_pChapterFrame->setPreferredSize(frame);
    // 4-5. Recycle the cells, then lay the chapter's levels out row by row.
    m_pChapterNode->removeAllChildren();
    // Has to come after the old cells have left their parent and before new ones are requested, so
    // that the removed cells can be reused.
    QXCCBCache::Update();
    for (int i = 0; i < count; ++i) {
        LevelListLevelNode* cell = createLevelNode();
        const int level = levels[static_cast<std::size_t>(i)].level;
        const bool rowEnd = (i + 1) % LEVELS_PER_ROW == 0;
        // The flag is false for the last cell of a full row and for the chapter's final level,
        // where no neighbour follows on the right.
        cell->update(levels[static_cast<std::size_t>(i)],
                     !rowEnd && !chapters()->isChapterEndLevel(level));
        cell->setPosition(levelPosition(i));
        m_pChapterNode->addChild(cell);
    }
    // 6.
    if (m_pPrevChapterBtn != nullptr) {
        m_pPrevChapterBtn->setEnabled(m_nChapterId != 1);
    }
    if (m_pNextChapterBtn != nullptr) {
        // Stays enabled when the next chapter is locked, so that a press can reach onNextChapter
        // and show the tip.
        m_pNextChapterBtn->setEnabled(m_nChapterId != chapters()->getLastChapter());
    }
    // 7.
    updateChapterListContent();
    // A step of 0 moves nothing by itself; it pulls the selection into the chapter now shown and
    // places the cursor there.
    moveSelection(0);
}

void LevelListLayer::updateChapterListContent() {
    m_pScrollView->removeAllChildren();
    const std::vector<ChapterLogic::ChapterInfo> infos = chapters()->getAllChapterInfos();
    const float count = static_cast<float>(infos.size());
    const float width = m_pScrollView->viewSize().width;
    // The full height is set before the cells are placed, since their positions are counted down
    // from its top.
    m_pScrollView->container()->setContentSize({width, count * m_fChapterHeight});
    QXCCBCache::Update();
    for (std::size_t i = 0; i < infos.size(); ++i) {
        LevelListChapterNode* cell = createChapterNode();
        cell->update(infos[i]);
        // Chapter 1 goes on top although y grows upwards. With 3 chapters and a cell height of
        // 100, the centres are at 250, 150 and 50.
        cell->setPosition({width * 0.5f, count * m_fChapterHeight -
                                             (static_cast<float>(i) + 0.5f) * m_fChapterHeight});
        m_pScrollView->addChild(cell);
    }
}

// The container's place is kept inside its scroll range, so a short menu or a view taller
// than nine cells still shows whole cells from the top.
void LevelListLayer::updateChapterListPos(int chapter) {
    const int count = chapters()->getChapterNum();
    // k is the chapter whose cell should sit at the bottom of a view nine cells high. Chapters 1
    // to 5 all give 9, the top of the list, chapter 7 gives 11, and the last ones stop at the
    // chapter count.
    int k = chapter + kChaptersBelowChosen;
    k = k < kFirstScrolledChapter ? kFirstScrolledChapter : std::min(k, count);
    eg::Node* container = m_pScrollView->container();
    // A scroll or bounce still running would carry the container away from the position set below.
    container->stopActions();
    // With 20 chapters and a cell height of 100, k = 11 gives y = -900, and k = 20 gives 0, the
    // end of the list. With fewer than nine chapters the product turns positive, and the clamp
    // brings it back into range.
    const float y = std::clamp(static_cast<float>(k - count) * m_fChapterHeight,
                               m_pScrollView->minOffset(), m_pScrollView->maxOffset());
    container->setPosition({0.0f, y});
}

void LevelListLayer::showChapters() {
    for (eg::Node* node : {m_pChapterMusk, m_pChapterClickMusk, m_pChapterLayer}) {
        showNode(node, true);
    }
    // Repositioned at every opening, so the menu starts at the shown chapter and not where it was
    // last scrolled.
    updateChapterListPos(m_nChapterId);
}

void LevelListLayer::hideChapters() {
    for (eg::Node* node : {m_pChapterMusk, m_pChapterClickMusk, m_pChapterLayer}) {
        showNode(node, false);
    }
}

bool LevelListLayer::processValidChapter(int chapter) {
    // Returns true when the chapter is locked, after showing the tip, so callers stop on true. A
    // chapter counts as open once the player's level lies in it or in a later one.
    if (chapters()->getChapterIdByLevel(playerLevel()) >= chapter) {
        return false;
    }
    ViewManager::GetInstance()->showTip("Chapter locked");
    return true;
}

LevelListChapterNode* LevelListLayer::createChapterNode() {
    auto* cell =
        dynamic_cast<LevelListChapterNode*>(CCBAnimNode::CreateWithCache(CHAPTER_NODE_FILE, false));
    if (cell == nullptr) {
        QX_FATAL_ARG("szFileName", CHAPTER_NODE_FILE, "the root is not a LevelListChapterNode");
    }
    // Wired on each request, because the cell may come from the cache and its button must call
    // this screen.
    wirePooledCellButton(cell->getClickBtn(), this,
                         [this](eg::Node* sender) { onChapter(sender); });
    return cell;
}

LevelListLevelNode* LevelListLayer::createLevelNode() {
    auto* cell =
        dynamic_cast<LevelListLevelNode*>(CCBAnimNode::CreateWithCache(LEVEL_NODE_FILE, false));
    if (cell == nullptr) {
        QX_FATAL_ARG("szFileName", LEVEL_NODE_FILE, "the root is not a LevelListLevelNode");
    }
    // Play and replay share one handler; onLevel tells levels apart by the tag and not by which
    // button was pressed.
    wirePooledCellButton(cell->getPlayBtn(), this, [this](eg::Node* sender) { onLevel(sender); });
    wirePooledCellButton(cell->getReplayBtn(), this, [this](eg::Node* sender) { onLevel(sender); });
    return cell;
}

void LevelListLayer::onHome() {
    PlayDisappear();
    ViewManager::GetInstance()->showMain();
}

void LevelListLayer::onChapterMenu() {
    // A toggle, so onChapter and the Back key can call it to close an open menu.
    m_bChapterMenuOpen = !m_bChapterMenuOpen;
    if (m_bChapterMenuOpen) {
        showChapters();
    } else {
        hideChapters();
    }
}

void LevelListLayer::onPrevChapter() {
    if (m_nChapterId <= 1) {
        return;
    }
    --m_nChapterId;
    update();
}

void LevelListLayer::onNextChapter() {
    // The last-chapter test comes first, so pressing on there ends quietly and never asks about a
    // chapter beyond the list.
    if (m_nChapterId >= chapters()->getLastChapter() || processValidChapter(m_nChapterId + 1)) {
        return;
    }
    ++m_nChapterId;
    update();
}

void LevelListLayer::onChapter(eg::Node* sender) {
    if (!IsCanOperate()) {
        return;
    }
    OnButtonClick(sender);
    const int chapter = sender->tag();
    // A locked chapter leaves both the menu and the shown chapter as they were, so the player can
    // pick another.
    if (processValidChapter(chapter)) {
        return;
    }
    m_nChapterId = chapter;
    // The menu is open when one of its cells is tapped, so this toggle closes it before the grid
    // is rebuilt.
    onChapterMenu();
    update();
}

// A reached level starts (a replay pays nothing); a locked one only shows it is locked.
void LevelListLayer::onLevel(eg::Node* sender) {
    // Level cells lie under the open chapter menu, so their presses are ignored until it closes.
    if (!IsCanOperate() || m_bChapterMenuOpen) {
        return;
    }
    const int level = sender->tag();
    if (level > playerLevel()) {
        // The sender is the button inside the cell, so the walk goes up through the parents until
        // it meets the cell that owns the animation.
        for (eg::Node* node = sender; node != nullptr; node = node->parent()) {
            if (auto* cell = dynamic_cast<LevelListLevelNode*>(node)) {
                cell->PlayAnimation("lock");
                break;
            }
        }
        return;
    }
    OnButtonClick(sender);
    GameRuntime::GetInstance()->getGameCtrl()->startPuzzle(level);
}

// The cursor stays on a level of the shown chapter that the player has reached.
void LevelListLayer::moveSelection(int step) {
    const std::vector<ChapterLogic::LevelInfo> levels =
        chapters()->getLevelInfosByChapterId(m_nChapterId);
    if (levels.empty()) {
        return;
    }
    const int first = levels.front().level;
    // The upper end is the player's own level when that falls inside this chapter: for levels 11
    // to 20 and a player at 14, the cursor can move from 11 to 14.
    const int last = std::min(levels.back().level, playerLevel());
    // No level of this chapter has been reached, so the selection and the cursor stay where they
    // were.
    if (last < first) {
        return;
    }
    const int wanted = m_nSelectedLevel + step;
    // A real step that leaves the range is dropped, not shortened. At 5 per row, Down from 12 with
    // a limit of 14 would want 17, so the cursor stays on 12.
    if (step != 0 && (wanted < first || wanted > last)) {
        return;
    }
    // This matters for step 0 after a chapter change: a selection of 3 becomes 11 when levels 11
    // to 20 are shown.
    m_nSelectedLevel = std::clamp(wanted, first, last);
    placeCursor();
}

void LevelListLayer::placeCursor() {
    if (m_pLevelCursor == nullptr) {
        return;
    }
    // The chapter must have levels, which moveSelection has checked. The offset from the first
    // level serves as the grid index, so levels within a chapter have to be numbered without gaps.
    const int first = chapters()->getLevelInfosByChapterId(m_nChapterId).front().level;
    m_pLevelCursor->setPosition(levelPosition(m_nSelectedLevel - first));
}

void LevelListLayer::onKey(int code) {
    // Handled ahead of the checks below, since Back must also work while the menu is open: it
    // closes the menu first, and a further press goes home.
    if (code == eg::KEY_BACK || code == eg::KEY_ESCAPE) {
        PressCallback(m_bChapterMenuOpen ? "onChapterMenu" : "onHome");
        return;
    }
    if (m_bChapterMenuOpen || !IsCanOperate()) {
        return;
    }
    switch (code) {
        case eg::KEY_LEFT:
            moveSelection(-1);
            break;
        case eg::KEY_RIGHT:
            moveSelection(1);
            break;
        case eg::KEY_UP:
            // One full row is one step in the grid, so the cursor keeps its column.
            moveSelection(-LEVELS_PER_ROW);
            break;
        case eg::KEY_DOWN:
            moveSelection(LEVELS_PER_ROW);
            break;
        case eg::KEY_PAGE_UP:
            // Goes by the button's name, so the key takes the same handler as a press on the
            // arrow.
            PressCallback("onPrevChapter");
            break;
        case eg::KEY_PAGE_DOWN:
            PressCallback("onNextChapter");
            break;
        case eg::KEY_ENTER:
            OnButtonClick(this);
            // No lock test is needed, because OnLoad and moveSelection both keep the selected
            // level at or below the player's level.
            GameRuntime::GetInstance()->getGameCtrl()->startPuzzle(m_nSelectedLevel);
            break;
        default:
            break;
    }
}
