#pragma once

#include <string>

namespace eg {
class SliceImage;
}

// The backdrop that belongs to a chapter: chapters come in groups of five, each group with its
// own sky, and the looks repeat after the fourth group. The level list and the puzzle screen
// show the backdrop of the chapter they show.
class ChapterBackdrop {
public:
    static constexpr int CHAPTERS_PER_GROUP = 5;
    static constexpr int GROUP_COUNT = 4;

    // 1 … GROUP_COUNT; chapter 0 (no chapter) looks like the first group.
    static int groupOf(int chapter);
    static std::string fileOf(int chapter);
    // Puts the chapter's backdrop on `image` (nothing when the image is missing).
    static void apply(eg::SliceImage* image, int chapter);
    // Puts the picture `file` on `image`, keeping the image's size.
    static void applyFile(eg::SliceImage* image, const std::string& file);
};
