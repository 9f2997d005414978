/*
 * Queues raw pointers and releases each entry once, so an object added twice is released twice.
 */
#include "engine/core/ReleasePool.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/Object.h"

namespace eg {

ReleasePool& ReleasePool::instance() {
    return Context::current().releasePool();
}

void ReleasePool::add(Object* object) {
    objects_.push_back(object);
}

void ReleasePool::drain() {
    std::vector<Object*> batch;
    while (!objects_.empty()) {
        // Destructors may call add during the loop; it then grows objects_, not batch, and the
        // outer loop picks it up.
        batch.swap(objects_);
        for (Object* object : batch) {
            object->release();
        }
        batch.clear();
    }
}

bool ReleasePool::contains(const Object* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eg
