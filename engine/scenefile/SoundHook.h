#pragma once

#include <functional>
#include <string>

namespace eg {

// Where sound keyframes of scene-file timelines go. The engine does not know the game's audio
// table; the game installs a function that maps the file name to one of its named effects and
// plays it. Without a hook sound keyframes are silent.
class SoundHook {
public:
    using Play = std::function<void(const std::string& file)>;

    static void install(Play play);
    static void uninstall() { install({}); }
    static void play(const std::string& file);
};

}  // namespace eg
