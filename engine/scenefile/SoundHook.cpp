/*
 * Keeps one process-wide play function in a function-local static and forwards file names to it
 * when set.
 */
#include "engine/scenefile/SoundHook.h"

namespace eg {

namespace {
SoundHook::Play& hook() {
    static SoundHook::Play play;
    return play;
}
}  // namespace

void SoundHook::install(Play play) {
    hook() = std::move(play);
}

void SoundHook::play(const std::string& file) {
    if (hook()) {
        hook()(file);
    }
}

}  // namespace eg
