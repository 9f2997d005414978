#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/ReleasePool.h"

namespace eg {

// Everything the engine keeps per process — the stage with its clock, action runner and input
// router, the file service, textures, fonts, sound, the scene-class registry, the ads plug-in
// and the release pool — lives in one context object. The engine's `instance()` accessors
// answer the current context's service, made on first use, so a test can make a fresh context
// current, use it, and drop it with everything in it, leaving the process as it found it.
// The context does not know the services' types: each is a slot filled by the service's own
// accessor, which keeps this floor free of the floors above it.
class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The current context; the process's own (never destroyed) until another is made current.
    static Context& current();
    // Makes `context` current (nullptr: the process's own) and answers the one before.
    static Context* makeCurrent(Context* context);

    // The service of type T, made with `new T()` on first use. The first use belongs to the
    // main thread; later reads may come from any thread.
    template <typename T>
    T& get() {
        return get<T>([] { return new T(); });
    }
    // The same, made by `make` (answering a new T) on first use: for services whose
    // constructor only they and their accessor may call.
    template <typename T, typename Make>
    T& get(Make make) {
        const std::size_t slot = slotOf<T>();
        if (void* object = slots_[slot].load(std::memory_order_acquire)) {
            return *static_cast<T*>(object);
        }
        return *static_cast<T*>(fill(slot, Owned(make(), &destroy<T>)));
    }
    // Puts `object` in T's slot, ending the one there; nullptr empties it.
    template <typename T>
    void set(std::unique_ptr<T> object) {
        replace(slotOf<T>(), Owned(object.release(), &destroy<T>));
    }
    // T's service when one was made, otherwise nullptr.
    template <typename T>
    T* find() const {
        return static_cast<T*>(slots_[slotOf<T>()].load(std::memory_order_acquire));
    }

    ReleasePool& releasePool() { return pool_; }
    // Ends every service, last made first, with this context current meanwhile, so that what
    // a service's end releases still reaches this context. Services made during the end are
    // ended too.
    void clear();

private:
    static constexpr std::size_t SLOT_COUNT = 64;
    using Owned = std::unique_ptr<void, void (*)(void*)>;

    template <typename T>
    static void destroy(void* object) {
        delete static_cast<T*>(object);
    }
    template <typename T>
    static std::size_t slotOf() {
        static const std::size_t slot = nextSlot();
        return slot;
    }
    static std::size_t nextSlot();
    void* fill(std::size_t slot, Owned made);
    void replace(std::size_t slot, Owned object);

    std::array<std::atomic<void*>, SLOT_COUNT> slots_{};
    // What the slots own, in the order made; ended last made first.
    std::vector<std::pair<std::size_t, Owned>> owned_;
    std::mutex mutex_;
    ReleasePool pool_;
};

// Makes a fresh context current for as long as it lives, then drops it and makes the previous
// one current again: what a test fixture holds.
class ScopedContext {
public:
    ScopedContext() : previous_(Context::makeCurrent(&context_)) {}
    ~ScopedContext() {
        context_.clear();
        Context::makeCurrent(previous_);
    }
    ScopedContext(const ScopedContext&) = delete;
    ScopedContext& operator=(const ScopedContext&) = delete;

    Context& context() { return context_; }

private:
    Context context_;
    Context* previous_;
};

}  // namespace eg
