#pragma once

#include <string>

#include "engine/core/Vec2.h"

namespace eg {
class Emitter;
class Node;
}  // namespace eg

// Particle effects spawned by name. Each file is read once into a template; every effect is a
// fresh copy of it, so a keyframe that fires a burst again and again never reads a file. A
// file is a particle description (".plist") or a scene file (".ccbi") whose root is a particle
// system or has exactly one child that is one. Files come only from the packaged search paths.
class QXParticleMan {
public:
    static void Initialize();
    // A new running effect of `file` at `position` under `parent` (when given) at z-order 500;
    // with `autoRemove` it leaves its parent once finished. Returned autoreleased.
    static eg::Emitter* LoadParticle(const std::string& file, eg::Node* parent, eg::Vec2 position,
                                     bool autoRemove);
    // Reads the template of `file` ahead of use; the file must not be loaded yet.
    static void PreLoad(const std::string& file);
    // Releases every template.
    static void Clear();

    static bool IsLoaded(const std::string& file);
};
