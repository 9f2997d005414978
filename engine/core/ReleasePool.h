#pragma once

#include <cstddef>
#include <vector>

namespace eg {

class Object;

// Holds the references handed over by `autorelease` until the stage drains it at the end of
// each frame. Main thread only: objects built on other threads are handed over through the
// main-thread queue instead.
class ReleasePool {
public:
    ReleasePool() = default;
    ReleasePool(const ReleasePool&) = delete;
    ReleasePool& operator=(const ReleasePool&) = delete;

    // The current engine context's pool.
    static ReleasePool& instance();

    void add(Object* object);
    // Releases every pending reference once. Objects autoreleased while draining (for example
    // by destructors) are released in the same drain.
    void drain();
    std::size_t pending() const { return objects_.size(); }
    bool contains(const Object* object) const;

private:
    std::vector<Object*> objects_;
};

}  // namespace eg
