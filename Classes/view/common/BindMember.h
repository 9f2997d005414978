#pragma once

#include <string>

#include "engine/core/Diag.h"
#include "engine/nodes/Node.h"

// Binds a scene file's member `wanted` to `field` when `name` is it; a node of another kind is
// a content error, reported through the assertion log, and the field stays empty. Shared by
// dialogs and pooled items.
template <class T>
void bindSceneMember(const std::string& name, eg::Node* node, const char* wanted, T*& field) {
    if (name != wanted) {
        return;
    }
    field = dynamic_cast<T*>(node);
    if (field == nullptr) {
        eg::Diag::assertion(("member \"" + name + "\" is of the wrong kind").c_str());
    }
}
