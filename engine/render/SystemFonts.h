#pragma once

#include <string>

namespace eg {

// The fonts installed on this machine, found through fontconfig by the name a face carries
// (its PostScript name, e.g. "DejaVuSans-Bold"), wherever the system keeps the files.
class SystemFonts {
public:
    // The file of the installed face named `name`; empty when fontconfig knows none.
    static std::string fileFor(const std::string& name);
};

}  // namespace eg
