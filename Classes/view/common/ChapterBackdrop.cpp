/*
 * Maps a chapter number to one of the numbered backdrop pictures and swaps that picture into an
 * existing image without resizing it.
 */
#include "view/common/ChapterBackdrop.h"

#include <algorithm>

#include "base/StringHelper.h"
#include "engine/nodes/SliceImage.h"
#include "engine/resources/Textures.h"

int ChapterBackdrop::groupOf(int chapter) {
    // Chapters 1 to 5 give 1 and chapter 6 gives 5 / 5 % 4 + 1 = 2; chapter 21 gives 20 / 5 % 4 +
    // 1 = 1 again. The max keeps zero and negative chapters in group 1.
    return (std::max(chapter - 1, 0) / CHAPTERS_PER_GROUP) % GROUP_COUNT + 1;
}

std::string ChapterBackdrop::fileOf(int chapter) {
    return FormatStr("images/hub/backdrop_%d.png", groupOf(chapter));
}

void ChapterBackdrop::apply(eg::SliceImage* image, int chapter) {
    applyFile(image, fileOf(chapter));
}

void ChapterBackdrop::applyFile(eg::SliceImage* image, const std::string& file) {
    if (image == nullptr) {
        return;
    }
    // A new texture brings its own size; the backdrop keeps the one its file gave it.
    if (eg::Texture* texture = eg::Textures::instance().add(file)) {
        const eg::Size size = image->preferredSize();
        image->setTexture(texture);
        image->setPreferredSize(size);
    }
}
