/*
 * Rebuilds the row of letters from the tray's chain and shows the background that matches a
 * verdict, stretched to fit the row. The chain is read from the shared tray at the moment of the
 * call and not kept here, so a caller has to update again after the chain changes. The images are
 * chosen separately, once at construction and again whenever applyPalette is called, and that step
 * leaves sizes and visibility alone.
 */
#include "view/game/Display.h"

#include "engine/nodes/ImageNode.h"
#include "engine/nodes/SliceImage.h"
#include "game/RunningPuzzle.h"
#include "view/ccb_items/CharNode.h"
#include "view/game/PuzzleLayout.h"
#include "view/game/Tray.h"

namespace {

// Letters stand this close together, in their own widths.
constexpr float LETTER_SPACING = 0.9f;

// The image names of each verdict's background ("images/hud/display_<name>.png") and mark
// ("mark_<name>"), by verdict.
const std::map<int, const char*> VERDICT_IMAGES = {
    {RunningPuzzle::NORMAL, "normal"}, {RunningPuzzle::FAIL, "fail"},
    {RunningPuzzle::SUCC, "succ"},     {RunningPuzzle::REPEAT, "repeat"},
    {RunningPuzzle::EXTRA, "extra"},
};

// The suffix goes before the extension: "mark_fail" becomes "images/hud/mark_fail_contrast.png" in
// high contrast.
std::string hudImage(const std::string& piece) {
    return "images/hud/" + piece + (CharNode::isHighContrast() ? "_contrast" : "") + ".png";
}

// A new texture resets a node's size to the image's; the strip keeps the size it was given.
template <class Image>
void showImage(Image* image, const std::string& file) {
    const eg::Size size = image->contentSize();
    image->setTextureFile(file);
    image->setContentSize(size);
}

}  // namespace

Display::Display(eg::Node* displayNode, std::shared_ptr<Tray> tray,
                 std::map<int, eg::SliceImage*> backgrounds)
    : m_pDisplayNode(displayNode), m_tray(std::move(tray)), m_backgrounds(std::move(backgrounds)) {
    applyPalette();
}

void Display::applyPalette() {
    for (const auto& [verdict, background] : m_backgrounds) {
        const auto name = VERDICT_IMAGES.find(verdict);
        // A background whose verdict has no image name keeps the texture it came with.
        if (name == VERDICT_IMAGES.end()) {
            continue;
        }
        showImage(background, hudImage(std::string("display_") + name->second));
        for (eg::Node* child : background->children()) {
            if (auto* mark = dynamic_cast<eg::ImageNode*>(child)) {
                showImage(mark, hudImage(std::string("mark_") + name->second));
            }
        }
    }
}

void Display::update(int verdict) {
    updateChars();
    updateBG(verdict);
}

void Display::updateChars() {
    m_pDisplayNode->removeAllChildren();
    const std::vector<CharNode*>& chain = m_tray->getChain();
    const int n = static_cast<int>(chain.size());
    for (int i = 0; i < n; ++i) {
        CharNode* letter = CharNode::createWithCache();
        letter->createDisplay(chain[static_cast<std::size_t>(i)]->getChar());
        const float width = letter->contentSize().width * LETTER_SPACING;
        letter->setPosition(PuzzleLayout::calcInfoInDisplay(n, i, width));
        // The position was worked out as if the whole row had this letter's width, so the spacing
        // is even when the letters are equally wide.
        m_pDisplayNode->addChild(letter, 0, i);
    }
}

void Display::updateBG(int verdict) {
    const std::vector<CharNode*>& chain = m_tray->getChain();
    for (const auto& [kind, background] : m_backgrounds) {
        background->setVisible(kind == verdict);
    }
    // A verdict without a background has just hidden them all, and there is nothing left to
    // stretch.
    const auto shown = m_backgrounds.find(verdict);
    if (shown == m_backgrounds.end()) {
        return;
    }
    eg::SliceImage* background = shown->second;
    // Stays zero for an empty chain, which also keeps front() from being called on an empty
    // vector.
    float width = 0;
    if (!chain.empty()) {
        const float letterWidth = chain.front()->contentSize().width * LETTER_SPACING;
        // One letter more than the chain holds leaves half a letter of room at either end. The
        // node's scale is included because the letters are drawn under it. Three letters 40 wide
        // at scale 1 give 4 * 36 = 144, cut to a whole number.
        width = static_cast<float>(static_cast<int>(static_cast<float>(chain.size() + 1) *
                                                    letterWidth * m_pDisplayNode->scale()));
    }
    background->setPreferredSize({width, background->preferredSize().height});
    // The verdict's mark rides on the strip and leaves with it.
    for (eg::Node* mark : background->children()) {
        mark->setVisible(!chain.empty());
    }
}
