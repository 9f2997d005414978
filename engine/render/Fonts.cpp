#include "engine/render/Fonts.h"

#include "engine/core/Context.h"
#include "engine/core/Diag.h"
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

std::unique_ptr<FontFace> Fonts::open(const std::string& name) const {
    const Files& files = Files::instance();
    const bool hasExtension = name.size() > 4 && name.compare(name.size() - 4, 4, ".ttf") == 0;
    const std::string fileName = hasExtension ? name : name + ".ttf";
    for (const std::string& candidate : {fileName, "fonts/" + fileName}) {
        const std::string path = files.fullPathForFilename(candidate);
        if (!path.empty()) {
            auto face = std::make_unique<FontFace>();
            if (face->load(files.getDataFromFile(path), name)) {
                return face;
            }
        }
    }
    auto face = std::make_unique<FontFace>();
    if (face->load(files.getDataFromFile(SYSTEM_FONT_DIR + fileName), name)) {
        return face;
    }
    return nullptr;
}

}  // namespace eg
