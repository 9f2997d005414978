/*
 * Looks a face up in fontconfig by its PostScript name and returns the first file listed for it,
 * or an empty string if any step fails.
 */
#include "engine/render/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace eg {

std::string SystemFonts::fileFor(const std::string& name) {
    if (name.empty() || FcInit() == FcFalse) {
        return {};
    }
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                    FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> wanted(
        FcObjectSetBuild(FC_FILE, nullptr), FcObjectSetDestroy);
    if (!pattern || !wanted ||
        FcPatternAddString(pattern.get(), FC_POSTSCRIPT_NAME,
                           reinterpret_cast<const FcChar8*>(name.c_str())) == FcFalse) {
        return {};
    }
    // Listing returns only fonts that match the pattern, so an unknown name gives an empty set and
    // not a substitute font.
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), wanted.get()), FcFontSetDestroy);
    if (!fonts) {
        return {};
    }
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
            // The string belongs to the font set; the returned `std::string` copies it before the
            // set is destroyed.
            return reinterpret_cast<const char*>(file);
        }
    }
    return {};
}

}  // namespace eg
