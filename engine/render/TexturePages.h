#pragma once

#include <vector>

#include "engine/render/RenderBackend.h"

namespace eg {

class Image;

// Small images share large page textures, packed in rows, so sprites of different images
// still draw in one batch (a screen of letter tiles is one draw call, not one per letter).
// Each image keeps a one-pixel border copied from its own edge, so filtering never picks up a
// neighbour. Places are never given back; the pages live as long as their owner.
class TexturePages {
public:
    // Where an image ended up: its page and the texture coordinates of its corners.
    struct Region {
        TextureId texture = 0;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;

        // Texture coordinates of the image (0..1 over the image) in the page.
        float u(float along) const { return u0 + along * (u1 - u0); }
        float v(float along) const { return v0 + along * (v1 - v0); }
    };

    static constexpr int PAGE_SIZE = 1024;
    // Larger images get a texture of their own.
    static constexpr int LARGEST_SHARED = 256;

    explicit TexturePages(RenderBackend& backend) : backend_(backend) {}
    ~TexturePages();
    TexturePages(const TexturePages&) = delete;
    TexturePages& operator=(const TexturePages&) = delete;

    // Copies `image` into a page; false when it is too large to share.
    bool place(const Image& image, Region& out);
    // Makes room for an image of that size without copying any pixels (for a backend that
    // takes none); false when it is too large to share.
    bool reserve(int width, int height, Region& out);
    std::size_t pageCount() const { return pages_.size(); }

private:
    struct Page {
        TextureId texture = 0;
        int rowX = 0;
        int rowY = 0;
        int rowHeight = 0;
    };

    const Page* roomFor(int width, int height, int& x, int& y);
    bool fit(Page& page, int width, int height, int& x, int& y);
    static Region regionAt(const Page& page, int x, int y, int width, int height);

    RenderBackend& backend_;
    std::vector<Page> pages_;
};

}  // namespace eg
