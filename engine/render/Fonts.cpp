#include "engine/render/Fonts.h"

#include "engine/core/Context.h"
#include "engine/core/Diag.h"
#include "engine/render/SystemFonts.h"
#include "engine/services/Files.h"

namespace eg {

Fonts& Fonts::instance() {
    return Context::current().get<Fonts>();
}

FontFace* Fonts::face(const std::string& name) {
    const std::string& wanted = name.empty() ? std::string(DEFAULT_FONT) : name;
    if (auto found = faces_.find(wanted); found != faces_.end()) {
        return found->second.get();
    }
    if (auto fallback = fallbacks_.find(wanted); fallback != fallbacks_.end()) {
        return fallback->second;
    }
    if (std::unique_ptr<FontFace> opened = open(wanted)) {
        return faces_.emplace(wanted, std::move(opened)).first->second.get();
    }
    if (wanted == DEFAULT_FONT) {
        Diag::log(Diag::ERROR, "render: default font %s not found; text is not drawn",
                  DEFAULT_FONT);
        fallbacks_[wanted] = nullptr;
        return nullptr;
    }
    Diag::log(Diag::WARN, "render: font %s not found, using %s", wanted.c_str(), DEFAULT_FONT);
    FontFace* fallback = face(DEFAULT_FONT);
    fallbacks_[wanted] = fallback;
    return fallback;
}

// The game's own font files first, then the packaged copies, then the machine's faces. The
// packaged copies are the faces the game is built and tested with, so asking fontconfig (which
// reads its whole configuration first, a good part of a start) is left for other names.
std::unique_ptr<FontFace> Fonts::open(const std::string& name) const {
    const Files& files = Files::instance();
    const bool hasExtension = name.size() > 4 && name.compare(name.size() - 4, 4, ".ttf") == 0;
    const std::string fileName = hasExtension ? name : name + ".ttf";
    for (const std::string& path :
         {files.fullPathForFilename(fileName), files.fullPathForFilename("fonts/" + fileName),
          files.fullPathForFilename(PACKAGED_FONT_DIR + fileName)}) {
        if (auto face = load(path, name)) {
            return face;
        }
    }
    return load(SystemFonts::fileFor(hasExtension ? name.substr(0, name.size() - 4) : name), name);
}

std::unique_ptr<FontFace> Fonts::load(const std::string& path, const std::string& name) {
    if (path.empty()) {
        return nullptr;
    }
    auto face = std::make_unique<FontFace>();
    if (!face->open(path, name)) {
        return nullptr;
    }
    Diag::log(Diag::INFO, "render: font %s from %s", name.c_str(), path.c_str());
    return face;
}

}  // namespace eg
