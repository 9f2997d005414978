#pragma once

#include <string>

namespace eg {

// A back-end library (audio, HTTP, window) opened with dlopen on first use, so that the engine
// itself links only what every run needs: a run that plays no sound, sends nothing and shows no
// window never loads SDL2_mixer, libcurl or SDL2 with their dozens of dependencies. A plug-in lives
// next to the engine library (build tree and installed tree alike) and is found there first, then
// through the loader's usual search path. Once opened it stays loaded for the process, so objects
// it made stay valid.
class PluginLibrary {
public:
    // The entry `name` of the plug-in `file` (e.g. "libwordloom_audio.so") cast to its
    // function type, or nullptr (logged once per failure) when either cannot be found.
    template <typename Function>
    static Function entry(const char* file, const char* name) {
        return reinterpret_cast<Function>(symbol(file, name));
    }

    // The folder holding the engine library, with a trailing '/'.
    static std::string engineFolder();

private:
    static void* symbol(const char* file, const char* name);
    static void* open(const char* file);
};

}  // namespace eg
