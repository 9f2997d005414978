#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/FontFace.h"
#include "engine/render/GlyphAtlas.h"

namespace eg {

// The fonts labels name, opened once, and the one glyph atlas they all share. A name is a
// font file found through the file service ("fonts/x.ttf", or "x" for "fonts/x.ttf"), or
// one of the DejaVu faces the system provides ("DejaVuSans", "DejaVuSans-Bold" …). An unknown
// name falls back to the default face, logged once per name.
class Fonts {
public:
    static constexpr const char* DEFAULT_FONT = "DejaVuSans";
    static constexpr const char* SYSTEM_FONT_DIR = "/usr/share/fonts/truetype/dejavu/";

    // The current engine context's fonts.
    static Fonts& instance();

    // The face for `name`; null only when not even the default face can be opened.
    FontFace* face(const std::string& name);
    GlyphAtlas& atlas() { return atlas_; }

private:
    friend class Context;
    Fonts() = default;
    std::unique_ptr<FontFace> open(const std::string& name) const;

    std::map<std::string, std::unique_ptr<FontFace>> faces_;
    std::map<std::string, FontFace*> fallbacks_;
    GlyphAtlas atlas_;
};

}  // namespace eg
