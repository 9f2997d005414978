/*
 * Hands out shared textures by key, building one only when the cache has none. Files are keyed by
 * their resolved path and only their header is read, while embedded images use the given key and
 * keep their bytes. A failed load stores nothing, so the next request tries again.
 */
#include "engine/resources/Textures.h"

#include <fstream>

#include "engine/core/Context.h"
#include "engine/core/Diag.h"
#include "engine/resources/Texture.h"
#include "engine/services/Files.h"

namespace eg {

Textures& Textures::instance() {
    return Context::current().get<Textures>();
}

// Cached under the resolved full path, so two spellings of one file share a texture.
std::string Textures::keyFor(const std::string& path) const {
    const std::string full = Files::instance().fullPathForFilename(path);
    // A name the file service cannot resolve is used as it stands, so add still tries to open it.
    return full.empty() ? path : full;
}

Texture* Textures::add(const std::string& path) {
    if (path.empty()) {
        Diag::assertion("Invalid parameters.");
        return nullptr;
    }
    const std::string key = keyFor(path);
    if (auto found = cache_.find(key); found != cache_.end()) {
        return found->second.get();
    }
    std::ifstream in(key, std::ios::binary);
    std::uint8_t header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    int width = 0;
    int height = 0;
    // A file shorter than 24 bytes puts the stream in a failed state and is rejected before its
    // partial header is looked at.
    if (!in || !Texture::readPngSize(header, sizeof header, width, height)) {
        Diag::log(Diag::ERROR, "Texture: cannot load image \"%s\"", path.c_str());
        return nullptr;
    }
    Texture* texture = create<Texture>(key, width, height);
    cache_.emplace(key, texture);
    return texture;
}

Texture* Textures::addEncoded(const std::string& key, std::vector<std::uint8_t> bytes) {
    // On a hit the new bytes are ignored, even if they differ from those kept.
    if (auto found = cache_.find(key); found != cache_.end()) {
        return found->second.get();
    }
    int width = 0;
    int height = 0;
    if (!Texture::readPngSize(bytes.data(), bytes.size(), width, height)) {
        Diag::log(Diag::ERROR, "Texture: embedded image \"%s\" is not a PNG", key.c_str());
        return nullptr;
    }
    Texture* texture = create<Texture>(key, width, height);
    // The bytes are moved only after the size has been read from them.
    texture->setEncoded(std::move(bytes));
    cache_.emplace(key, texture);
    return texture;
}

Texture* Textures::find(const std::string& path) const {
    auto found = cache_.find(keyFor(path));
    return found == cache_.end() ? nullptr : found->second.get();
}

void Textures::remove(const std::string& path) {
    cache_.erase(keyFor(path));
}

void Textures::clear() {
    cache_.clear();
}

}  // namespace eg
