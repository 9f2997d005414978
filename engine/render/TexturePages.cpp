#include "engine/render/TexturePages.h"

#include <algorithm>

#include "engine/render/Image.h"

namespace eg {

namespace {

constexpr int kBorder = 1;

// The image with its edge pixels repeated once around it.
Image withBorder(const Image& image) {
    Image framed(image.width() + 2 * kBorder, image.height() + 2 * kBorder);
    for (int y = 0; y < framed.height(); ++y) {
        const int sy = std::clamp(y - kBorder, 0, image.height() - 1);
        for (int x = 0; x < framed.width(); ++x) {
            const int sx = std::clamp(x - kBorder, 0, image.width() - 1);
            std::copy_n(image.pixel(sx, sy), 4, framed.pixel(x, y));
        }
    }
    return framed;
}

}  // namespace

TexturePages::~TexturePages() {
    for (const Page& page : pages_) {
        backend_.destroyTexture(page.texture);
    }
}

bool TexturePages::place(const Image& image, Region& out) {
    if (image.empty() || image.width() > LARGEST_SHARED || image.height() > LARGEST_SHARED) {
        return false;
    }
    const Image framed = withBorder(image);
    int x = 0, y = 0;
    Page* page = nullptr;
    for (Page& candidate : pages_) {
        if (fit(candidate, framed.width(), framed.height(), x, y)) {
            page = &candidate;
            break;
        }
    }
    if (page == nullptr) {
        Image blank(PAGE_SIZE, PAGE_SIZE);
        pages_.push_back({backend_.createTexture(blank), 0, 0, 0});
        page = &pages_.back();
        fit(*page, framed.width(), framed.height(), x, y);
    }
    backend_.updateTextureRegion(page->texture, x, y, framed);
    const float size = PAGE_SIZE;
    out = {page->texture, (x + kBorder) / size, (y + kBorder) / size,
           (x + kBorder + image.width()) / size, (y + kBorder + image.height()) / size};
    return true;
}

// Rows fill left to right; an image that does not fit starts a new row below.
bool TexturePages::fit(Page& page, int width, int height, int& x, int& y) {
    if (page.rowX + width > PAGE_SIZE) {
        page.rowY += page.rowHeight;
        page.rowX = 0;
        page.rowHeight = 0;
    }
    if (page.rowY + height > PAGE_SIZE) {
        return false;
    }
    x = page.rowX;
    y = page.rowY;
    page.rowX += width;
    page.rowHeight = std::max(page.rowHeight, height);
    return true;
}

}  // namespace eg
