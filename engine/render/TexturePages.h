#pragma once

#include <vector>

#include "engine/render/RenderBackend.h"

namespace eg {

class Image;

// Small images share large page textures, packed in rows, so sprites of different images
// still draw in one batch (a screen of letter tiles is one draw call, not one per letter).
// Grey images (the letters, the tiles and the tray's disc) go to grey pages, which hold two
// bytes a pixel instead of four and draw the same pixels.
// Each image keeps a one-pixel border copied from its own edge, so filtering never picks up a
// neighbour. A place given back is taken again by the next image that fits in it (the game's
// letter tiles all share one size, so a new level's letters take the places of letters no
// longer shown) before any new room is used; the pages live as long as their owner.
class TexturePages {
public:
    struct PixelBox {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // Where an image ended up: its page and the texture coordinates of its corners.
    struct Region {
        TextureId texture = 0;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        // The place taken in the page, border included, in pixels from its top-left corner.
        PixelBox place;

        // Texture coordinates of the image (0..1 over the image) in the page.
        float u(float along) const { return u0 + along * (u1 - u0); }
        float v(float along) const { return v0 + along * (v1 - v0); }
    };

    // Pages open in steps of 2 MB (RGBA) or 1 MB (grey) as images need room.
    static constexpr int PAGE_WIDTH = 1024;
    static constexpr int PAGE_HEIGHT = 512;
    // Larger images get a texture of their own. 200 is the letter tiles' size: five of their
    // places (with borders) fill a row, and a place a tile gives back holds any other shared
    // grey image, so pages do not fragment into places no newcomer fits.
    static constexpr int LARGEST_SHARED = 200;
    // Colour images share only up to this size. The larger ones (badges, a prompt's picture)
    // each opened a row that the small images beside them barely filled, and soon a second
    // page; alone, each takes only its own pixels.
    static constexpr int LARGEST_SHARED_COLOUR = 128;

    explicit TexturePages(RenderBackend& backend) : backend_(backend) {}
    ~TexturePages();
    TexturePages(const TexturePages&) = delete;
    TexturePages& operator=(const TexturePages&) = delete;

    // Copies `image` into a page of its kind; false when it is too large to share.
    bool place(const Image& image, Region& out);
    // Makes room for an image of that size in an RGBA page without copying any pixels (for a
    // backend that takes none); false when it is too large to share.
    bool reserve(int width, int height, Region& out);
    // Gives the place of a region from `place` or `reserve` back; its pixels stay until an
    // image is placed over them.
    void release(const Region& region);
    std::size_t pageCount() const { return pages_.size(); }

private:
    struct Page {
        TextureId texture = 0;
        TextureFormat format = TextureFormat::RGBA;
        int rowX = 0;
        int rowY = 0;
        int rowHeight = 0;
        std::vector<PixelBox> freePlaces;
    };

    const Page* roomFor(int width, int height, TextureFormat format, PixelBox& place);
    static bool reuse(Page& page, int width, int height, PixelBox& place);
    static PixelBox joinedWithNeighbours(std::vector<PixelBox>& free, PixelBox place);
    static bool fit(Page& page, int width, int height, PixelBox& place);
    static Region regionAt(const Page& page, const PixelBox& place, int width, int height);

    RenderBackend& backend_;
    std::vector<Page> pages_;
};

}  // namespace eg
