#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Size.h"

namespace eg {

// An image known by its path and pixel size. Headless, only the size is read (from the PNG
// header); the renderer decodes and uploads pixels and keeps its handle here.
class Texture : public Object {
public:
    Texture(std::string path, int width, int height);

    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // In points: one texture pixel is one design point.
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    // The renderer's object for this texture (0 = not uploaded yet).
    std::uint32_t rendererHandle() const { return rendererHandle_; }
    void setRendererHandle(std::uint32_t handle) { rendererHandle_ = handle; }

    // Encoded image bytes kept for textures that came from memory (particle files embed
    // theirs); empty for textures read from a file.
    const std::vector<std::uint8_t>& encoded() const { return encoded_; }
    void setEncoded(std::vector<std::uint8_t> bytes) { encoded_ = std::move(bytes); }

    // Width and height from the header of a PNG image; false when it is not a PNG.
    static bool readPngSize(const std::uint8_t* bytes, std::size_t length, int& width, int& height);

private:
    std::string path_;
    int width_;
    int height_;
    std::uint32_t rendererHandle_ = 0;
    std::vector<std::uint8_t> encoded_;
};

}  // namespace eg
