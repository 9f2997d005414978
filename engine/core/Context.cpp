#include "engine/core/Context.h"

#include <cstdlib>
#include <utility>

#include "engine/core/Diag.h"

namespace eg {

namespace {

std::atomic<Context*>& currentSlot() {
    static std::atomic<Context*> current{nullptr};
    return current;
}

Context& processContext() {
    // Never destroyed: objects released during static destruction may still reach it.
    static Context* context = new Context();
    return *context;
}

}  // namespace

Context::Context() = default;

Context::~Context() {
    clear();
}

Context& Context::current() {
    Context* context = currentSlot().load(std::memory_order_acquire);
    return context ? *context : processContext();
}

Context* Context::makeCurrent(Context* context) {
    return currentSlot().exchange(context, std::memory_order_acq_rel);
}

std::size_t Context::nextSlot() {
    static std::atomic<std::size_t> next{0};
    const std::size_t slot = next.fetch_add(1);
    if (slot >= SLOT_COUNT) {
        Diag::log(Diag::ERROR, "Context: more than %zu kinds of service", SLOT_COUNT);
        std::abort();
    }
    return slot;
}

// A service made while another was being made (its constructor asked for it) is filled in
// first, so it ends after the one that needed it.
void* Context::fill(std::size_t slot, Owned made) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (void* object = slots_[slot].load(std::memory_order_acquire)) {
        lock.unlock();
        made.reset();  // another thread filled the slot first
        return object;
    }
    void* object = made.get();
    owned_.emplace_back(slot, std::move(made));
    slots_[slot].store(object, std::memory_order_release);
    return object;
}

void Context::replace(std::size_t slot, Owned object) {
    Owned old(nullptr, object.get_deleter());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = owned_.begin(); it != owned_.end(); ++it) {
            if (it->first == slot) {
                old = std::move(it->second);
                owned_.erase(it);
                break;
            }
        }
        slots_[slot].store(object.get(), std::memory_order_release);
        if (object) {
            owned_.emplace_back(slot, std::move(object));
        }
    }
    // Ended outside the lock: its end may use other services of this context.
    old.reset();
}

void Context::clear() {
    Context* previous = makeCurrent(this);
    pool_.drain();
    for (;;) {
        std::pair<std::size_t, Owned> last{0, Owned(nullptr, nullptr)};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (owned_.empty()) {
                break;
            }
            last = std::move(owned_.back());
            owned_.pop_back();
        }
        // The slot keeps answering the service while it ends, so what its end releases can
        // still reach it; then the slot is emptied.
        last.second.reset();
        slots_[last.first].store(nullptr, std::memory_order_release);
        pool_.drain();
    }
    makeCurrent(previous == this ? nullptr : previous);
}

}  // namespace eg
