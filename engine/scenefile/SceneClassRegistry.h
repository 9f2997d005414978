#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scenefile/SceneFileFactory.h"

namespace eg {

// The classes scene files may name besides the built-in kinds, keyed by the exact class name
// written in the files. The game registers all of its classes once, before the first read, in
// the shared registry; tests and tools fill registries of their own.
class SceneClassRegistry {
public:
    static SceneClassRegistry& shared();
    // Drops every registration of the shared registry (at shutdown).
    static void destroyShared();

    // Registers `className`; built-in kind names cannot be taken and a name registers once.
    bool add(const std::string& className, SceneFileFactory factory);
    const SceneFileFactory* find(const std::string& className) const;
    std::vector<std::string> classNames() const;
    void clear() { factories_.clear(); }

    // The built-in kinds every reader knows ("Node", "Sprite" …).
    static bool isBuiltIn(const std::string& className);

private:
    std::map<std::string, SceneFileFactory> factories_;
};

}  // namespace eg
