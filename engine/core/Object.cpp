/*
 * Implements the counted lifetime: release deletes the object at zero, while autorelease leaves
 * the count unchanged and defers one release to the pool.
 */
#include "engine/core/Object.h"

#include "engine/core/Diag.h"
#include "engine/core/ReleasePool.h"

namespace eg {

Object::~Object() = default;

void Object::release() {
    if (refCount_ <= 0) {
        Diag::assertion("Object released more often than retained.");
        return;
    }
    if (--refCount_ == 0) {
        delete this;
    }
}

Object* Object::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

}  // namespace eg
