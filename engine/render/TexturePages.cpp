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
    if (image.empty()) {
        return false;
    }
    const TextureFormat format = image.isGrey() ? TextureFormat::GREY_ALPHA : TextureFormat::RGBA;
    if (format == TextureFormat::RGBA &&
        std::max(image.width(), image.height()) > LARGEST_SHARED_COLOUR) {
        return false;
    }
    PixelBox place;
    const Page* page = roomFor(image.width(), image.height(), format, place);
    if (page == nullptr) {
        return false;
    }
    const Image framed = withBorder(image);
    if (format == TextureFormat::GREY_ALPHA) {
        backend_.updateGreyTextureRegion(page->texture, place.x, place.y, framed.width(),
                                         framed.height(), framed.greyAlpha().data());
    } else {
        backend_.updateTextureRegion(page->texture, place.x, place.y, framed);
    }
    out = regionAt(*page, place, image.width(), image.height());
    return true;
}

bool TexturePages::reserve(int width, int height, Region& out) {
    PixelBox place;
    const Page* page = roomFor(width, height, TextureFormat::RGBA, place);
    if (page == nullptr) {
        return false;
    }
    out = regionAt(*page, place, width, height);
    return true;
}

void TexturePages::release(const Region& region) {
    for (Page& page : pages_) {
        if (page.texture == region.texture) {
            page.freePlaces.push_back(joinedWithNeighbours(page.freePlaces, region.place));
            return;
        }
    }
}

// The place grown by every free place that shares a whole edge with it (those are taken out
// of `free`), so places split for smaller images join up again when all are given back.
TexturePages::PixelBox TexturePages::joinedWithNeighbours(std::vector<PixelBox>& free,
                                                          PixelBox place) {
    for (bool joined = true; joined;) {
        joined = false;
        for (auto it = free.begin(); it != free.end(); ++it) {
            const bool sideBySide =
                it->y == place.y && it->height == place.height &&
                (it->x + it->width == place.x || place.x + place.width == it->x);
            const bool stacked = it->x == place.x && it->width == place.width &&
                                 (it->y + it->height == place.y || place.y + place.height == it->y);
            if (sideBySide || stacked) {
                const int x = std::min(place.x, it->x);
                const int y = std::min(place.y, it->y);
                place = {x, y, sideBySide ? place.width + it->width : place.width,
                         stacked ? place.height + it->height : place.height};
                free.erase(it);
                joined = true;
                break;
            }
        }
    }
    return place;
}

// The page of `format` and the place where an image of that size goes with its border: a place
// given back first, then room after the last image, opening a page when none has either; null
// when the image is too large to share.
const TexturePages::Page* TexturePages::roomFor(int width, int height, TextureFormat format,
                                                PixelBox& place) {
    if (width <= 0 || height <= 0 || width > LARGEST_SHARED || height > LARGEST_SHARED) {
        return nullptr;
    }
    const int framedWidth = width + 2 * kBorder;
    const int framedHeight = height + 2 * kBorder;
    for (Page& candidate : pages_) {
        if (candidate.format == format && reuse(candidate, framedWidth, framedHeight, place)) {
            return &candidate;
        }
    }
    for (Page& candidate : pages_) {
        if (candidate.format == format && fit(candidate, framedWidth, framedHeight, place)) {
            return &candidate;
        }
    }
    // Every place is written whole, border included, before anything draws from it.
    pages_.push_back(
        {backend_.createBlankTexture(PAGE_WIDTH, PAGE_HEIGHT, format), format, 0, 0, 0, {}});
    fit(pages_.back(), framedWidth, framedHeight, place);
    return &pages_.back();
}

// The smallest place given back that holds the image. The image takes its top-left corner;
// what is left to its right and below stays free.
bool TexturePages::reuse(Page& page, int width, int height, PixelBox& place) {
    auto best = page.freePlaces.end();
    for (auto it = page.freePlaces.begin(); it != page.freePlaces.end(); ++it) {
        if (it->width >= width && it->height >= height &&
            (best == page.freePlaces.end() ||
             it->width * it->height < best->width * best->height)) {
            best = it;
        }
    }
    if (best == page.freePlaces.end()) {
        return false;
    }
    const PixelBox found = *best;
    page.freePlaces.erase(best);
    place = {found.x, found.y, width, height};
    if (found.width > width) {
        page.freePlaces.push_back({found.x + width, found.y, found.width - width, found.height});
    }
    if (found.height > height) {
        page.freePlaces.push_back({found.x, found.y + height, width, found.height - height});
    }
    return true;
}

TexturePages::Region TexturePages::regionAt(const Page& page, const PixelBox& place, int width,
                                            int height) {
    const float w = PAGE_WIDTH;
    const float h = PAGE_HEIGHT;
    const int x = place.x + kBorder;
    const int y = place.y + kBorder;
    return {page.texture, x / w, y / h, (x + width) / w, (y + height) / h, place};
}

// Rows fill left to right; an image that does not fit starts a new row below.
bool TexturePages::fit(Page& page, int width, int height, PixelBox& place) {
    if (page.rowX + width > PAGE_WIDTH) {
        page.rowY += page.rowHeight;
        page.rowX = 0;
        page.rowHeight = 0;
    }
    if (page.rowY + height > PAGE_HEIGHT) {
        return false;
    }
    place = {page.rowX, page.rowY, width, height};
    page.rowX += width;
    page.rowHeight = std::max(page.rowHeight, height);
    return true;
}

}  // namespace eg
