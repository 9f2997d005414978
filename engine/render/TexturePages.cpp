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
    int x = 0, y = 0;
    const Page* page = image.empty() ? nullptr : roomFor(image.width(), image.height(), x, y);
    if (page == nullptr) {
        return false;
    }
    backend_.updateTextureRegion(page->texture, x, y, withBorder(image));
    out = regionAt(*page, x, y, image.width(), image.height());
    return true;
}

bool TexturePages::reserve(int width, int height, Region& out) {
    int x = 0, y = 0;
    const Page* page = roomFor(width, height, x, y);
    if (page == nullptr) {
        return false;
    }
    out = regionAt(*page, x, y, width, height);
    return true;
}

// The page and corner where an image of that size goes with its border, opening a page when
// none has room; null when the image is too large to share.
const TexturePages::Page* TexturePages::roomFor(int width, int height, int& x, int& y) {
    if (width <= 0 || height <= 0 || width > LARGEST_SHARED || height > LARGEST_SHARED) {
        return nullptr;
    }
    const int framedWidth = width + 2 * kBorder;
    const int framedHeight = height + 2 * kBorder;
    for (Page& candidate : pages_) {
        if (fit(candidate, framedWidth, framedHeight, x, y)) {
            return &candidate;
        }
    }
    // A backend that takes no pixels needs no blank page to start from.
    const Image blank = backend_.drawsPixels() ? Image(PAGE_SIZE, PAGE_SIZE) : Image();
    pages_.push_back({backend_.createTexture(blank), 0, 0, 0});
    fit(pages_.back(), framedWidth, framedHeight, x, y);
    return &pages_.back();
}

TexturePages::Region TexturePages::regionAt(const Page& page, int x, int y, int width, int height) {
    const float size = PAGE_SIZE;
    return {page.texture, (x + kBorder) / size, (y + kBorder) / size, (x + kBorder + width) / size,
            (y + kBorder + height) / size};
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
