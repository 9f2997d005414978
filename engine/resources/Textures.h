#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/Texture.h"

namespace eg {

// The texture cache: one shared texture per image, found through the file service and kept
// (retained) until removed, so every sprite of the same image shares it.
class Textures {
public:
    // The current engine context's cache.
    static Textures& instance();

    // The texture of `path`, loading its size on first use; null (logged) when the file is
    // missing or not a PNG image.
    Texture* add(const std::string& path);
    // A texture from encoded bytes kept under `key` (embedded particle images).
    Texture* addEncoded(const std::string& key, std::vector<std::uint8_t> bytes);
    Texture* find(const std::string& path) const;
    void remove(const std::string& path);
    void clear();
    std::size_t size() const { return cache_.size(); }

private:
    friend class Context;
    Textures() = default;
    std::string keyFor(const std::string& path) const;

    std::unordered_map<std::string, Retained<Texture>> cache_;
};

}  // namespace eg
