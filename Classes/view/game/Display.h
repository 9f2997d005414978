#pragma once

#include <map>
#include <memory>

namespace eg {
class Node;
class SliceImage;
}  // namespace eg
class Tray;

// The strip above the tray that spells the word being swiped. It shows the tray's chain as
// letters on a background that tells the verdict on the word: each verdict has its own
// nine-slice, stretched to the word's width and gone (zero width) when the chain is empty. The
// backgrounds differ in colour and in the mark they carry, so the verdicts read without colour.
// In the high-contrast palette each background and mark shows its "_contrast" image.
class Display {
public:
    // `backgrounds` by verdict (`RunningPuzzle::CheckWordResult`, 0–4).
    Display(eg::Node* displayNode, std::shared_ptr<Tray> tray,
            std::map<int, eg::SliceImage*> backgrounds);

    void update(int verdict);
    void updateChars();
    void updateBG(int verdict);
    // Shows every background and mark in the current palette, keeping their sizes.
    void applyPalette();

private:
    eg::Node* m_pDisplayNode;
    std::shared_ptr<Tray> m_tray;
    std::map<int, eg::SliceImage*> m_backgrounds;
};
