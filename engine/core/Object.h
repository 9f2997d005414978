#pragma once

#include <type_traits>
#include <utility>

namespace eg {

// Every engine object shares one ownership rule: an intrusive count that starts at 1 for the
// creator, retain/release around every container that keeps the object, and autorelease for
// objects handed to a caller, which the frame's release pool releases once. The count is
// observable on purpose: caches recycle objects that nobody but the cache holds.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain() { ++refCount_; }
    // Drops one reference and destroys the object when none is left.
    void release();
    // Hands one reference to the current release pool; it is released when the pool drains.
    Object* autorelease();
    int refCount() const { return refCount_; }

private:
    int refCount_ = 1;
};

namespace detail {
template <class T>
concept HasInit = requires(T& t) {
    { t.init() } -> std::convertible_to<bool>;
};
}  // namespace detail

// Makes an autoreleased T. Types with `bool init()` have it called first; a failed init yields
// null and nothing leaks.
template <class T, class... Args>
T* create(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    if constexpr (detail::HasInit<T>) {
        if (!object->init()) {
            object->release();
            return nullptr;
        }
    }
    object->autorelease();
    return object;
}

// Keeps one reference for as long as it lives; for engine and game containers that own objects.
template <class T>
class Retained {
public:
    Retained() = default;
    Retained(T* object) : object_(object) {  // NOLINT: implicit by design
        if (object_) {
            object_->retain();
        }
    }
    Retained(const Retained& other) : Retained(other.object_) {}
    Retained(Retained&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Retained& operator=(Retained other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Retained() {
        if (object_) {
            object_->release();
        }
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const Retained& other) const { return object_ == other.object_; }

private:
    T* object_ = nullptr;
};

}  // namespace eg
