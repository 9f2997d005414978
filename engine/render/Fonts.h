#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/FontFace.h"
#include "engine/render/GlyphAtlas.h"

namespace eg {

// The fonts labels name, opened once, and the one glyph atlas they all share. A name is a
// font file found through the file service ("fonts/x.ttf", or "x" for "fonts/x.ttf"), one of
// the packaged copies of the DejaVu faces the game uses ("DejaVuSans", "DejaVuSans-Bold"), or
// a face installed on the machine, found through fontconfig by its name. An unknown name
// falls back to the default face, logged once per name.
class Fonts {
public:
    static constexpr const char* DEFAULT_FONT = "DejaVuSans";
    // The packaged copies of the DejaVu faces, below the resource root.
    static constexpr const char* PACKAGED_FONT_DIR = "fallback-fonts/";

    // The current engine context's fonts.
    static Fonts& instance();

    // The face for `name`; null only when not even the default face can be opened.
    FontFace* face(const std::string& name);
    GlyphAtlas& atlas() { return atlas_; }

private:
    friend class Context;
    Fonts() = default;
    std::unique_ptr<FontFace> open(const std::string& name) const;
    static std::unique_ptr<FontFace> load(const std::string& path, const std::string& name);

    std::map<std::string, std::unique_ptr<FontFace>> faces_;
    std::map<std::string, FontFace*> fallbacks_;
    GlyphAtlas atlas_;
};

}  // namespace eg
