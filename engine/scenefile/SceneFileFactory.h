#pragma once

#include <functional>

#include "engine/core/Object.h"

namespace eg {

class Node;

// Makes the node of one registered scene-file class. The kind says which scene-file settings
// the class takes: a layer-kind class is laid out like a layer, a sprite-kind class also takes an
// image and a blend function. The function allocates and initialises the node and returns it
// autoreleased, or null when its init fails.
class SceneFileFactory {
public:
    enum class Kind { NODE, LAYER, SPRITE };
    using Create = std::function<Node*()>;

    SceneFileFactory(Kind kind, Create create) : kind_(kind), create_(std::move(create)) {}

    // The usual factory: `eg::create<T>()`, which runs `init` and autoreleases.
    template <class T>
    static SceneFileFactory of(Kind kind) {
        return {kind, [] { return eg::create<T>(); }};
    }

    Kind kind() const { return kind_; }
    Node* create() const { return create_ ? create_() : nullptr; }

private:
    Kind kind_;
    Create create_;
};

}  // namespace eg
