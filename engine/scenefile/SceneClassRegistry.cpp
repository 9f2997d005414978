/*
 * Maps scene class names to their factories, in a registry held by the current engine context.
 * Names enter through add, which turns down built-in kinds and repeats; lookups then read the same
 * map.
 */
#include "engine/scenefile/SceneClassRegistry.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Context.h"
#include "engine/core/Diag.h"

namespace eg {

namespace {
constexpr std::array<std::string_view, 12> BUILT_IN_CLASSES = {
    "Node",   "Layer", "ColorLayer", "Sprite",    "NineSlice", "Label",
    "Button", "Menu",  "MenuItem",   "Particles", "Clipping",  "File"};
}  // namespace

SceneClassRegistry& SceneClassRegistry::shared() {
    return Context::current().get<SceneClassRegistry>();
}

void SceneClassRegistry::destroyShared() {
    Context::current().set<SceneClassRegistry>(nullptr);
}

bool SceneClassRegistry::add(const std::string& className, SceneFileFactory factory) {
    if (isBuiltIn(className)) {
        Diag::log(Diag::ERROR, "scene class \"%s\" is a built-in kind", className.c_str());
        return false;
    }
    // emplace leaves an existing entry alone, so the first factory registered under a name stays
    // in force.
    if (!factories_.emplace(className, std::move(factory)).second) {
        Diag::log(Diag::ERROR, "scene class \"%s\" registered twice", className.c_str());
        return false;
    }
    return true;
}

const SceneFileFactory* SceneClassRegistry::find(const std::string& className) const {
    const auto found = factories_.find(className);
    // Points at the map's own entry, not a copy, so it must not be used once that entry is gone.
    // Built-in names give null too, since add never lets them in.
    return found == factories_.end() ? nullptr : &found->second;
}

std::vector<std::string> SceneClassRegistry::classNames() const {
    std::vector<std::string> names;
    for (const auto& entry : factories_) {
        names.push_back(entry.first);
    }
    return names;
}

bool SceneClassRegistry::isBuiltIn(const std::string& className) {
    // The match is exact and case-sensitive: "Sprite" is built in, "sprite" is not.
    return std::find(BUILT_IN_CLASSES.begin(), BUILT_IN_CLASSES.end(), className) !=
           BUILT_IN_CLASSES.end();
}

}  // namespace eg
