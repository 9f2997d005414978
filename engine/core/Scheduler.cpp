/*
 * Runs update slots, timers and posted functions from tick, in that order. Unscheduling marks
 * entries dead, and compact erases them once ticking_ is back to 0, so the indexes and references
 * used by the running loops stay valid. New slots wait in pendingSlots_ during the passes, while
 * new timers are appended at once. All work of one target shares a TargetState, so one flag pauses
 * it. Targets are retained only while their callback runs, so a target must be unscheduled before
 * it is destroyed.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace eg {

namespace {

// Frame steps are float seconds; accumulated sums of 1/30 fall a hair short of round numbers,
// so a timer due "now" within this margin fires in this frame rather than the next.
constexpr double kTimeEpsilon = 1e-6;

// Keeps a target alive while one of its callbacks runs; the callback may remove it.
class TargetGuard {
public:
    explicit TargetGuard(Object* target) : target_(target) {
        if (target_) {
            target_->retain();
        }
    }
    ~TargetGuard() {
        if (target_) {
            target_->release();
        }
    }
    TargetGuard(const TargetGuard&) = delete;
    TargetGuard& operator=(const TargetGuard&) = delete;

private:
    Object* target_;
};

}  // namespace

std::shared_ptr<Scheduler::TargetState> Scheduler::stateFor(const Object* target, bool paused) {
    auto& state = states_[target];
    if (!state) {
        state = std::make_shared<TargetState>();
    }
    // The state is shared, so this also pauses or resumes whatever the target already has
    // scheduled.
    state->paused = paused;
    return state;
}

void Scheduler::scheduleUpdate(Object* target, int priority, Tick fn, bool paused) {
    unscheduleUpdate(target);
    insertSlot({target, priority, std::move(fn), stateFor(target, paused)});
}

void Scheduler::insertSlot(UpdateSlot slot) {
    if (ticking_ > 0) {
        pendingSlots_.push_back(std::move(slot));
        return;
    }
    // Finds the place after equal priorities: with 0, 0, 5 in the list, a new 0 goes in at index
    // 2.
    auto at = std::upper_bound(
        slots_.begin(), slots_.end(), slot.priority,
        [](int priority, const UpdateSlot& other) { return priority < other.priority; });
    slots_.insert(at, std::move(slot));
}

void Scheduler::unscheduleUpdate(Object* target) {
    for (auto* list : {&slots_, &pendingSlots_}) {
        for (auto& slot : *list) {
            if (slot.target == target) {
                slot.dead = true;
            }
        }
    }
    compact();
}

bool Scheduler::hasUpdate(const Object* target) const {
    for (const auto* list : {&slots_, &pendingSlots_}) {
        for (const auto& slot : *list) {
            if (slot.target == target && !slot.dead) {
                return true;
            }
        }
    }
    return false;
}

void Scheduler::schedule(Object* target, const std::string& key, float interval, Tick fn,
                         bool paused) {
    addTimer(target, key, interval, true, std::move(fn), paused);
}

void Scheduler::scheduleOnce(Object* target, const std::string& key, float delay, Tick fn,
                             bool paused) {
    addTimer(target, key, delay, false, std::move(fn), paused);
}

void Scheduler::addTimer(Object* target, const std::string& key, float seconds, bool repeat,
                         Tick fn, bool paused) {
    // Replacing marks the old timer dead instead of overwriting it: it may be the one whose
    // function is running right now.
    unschedule(target, key);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    // Negative times become 0, which is due in the next timer pass that finds the target unpaused.
    timer->interval = std::max(0.0, static_cast<double>(seconds));
    timer->repeat = repeat;
    timer->fn = std::move(fn);
    timer->state = stateFor(target, paused);
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const Object* target, const std::string& key) {
    for (auto& timer : timers_) {
        if (timer->target == target && timer->key == key) {
            timer->dead = true;
        }
    }
    compact();
}

bool Scheduler::isScheduled(const Object* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& timer) {
        return !timer->dead && timer->target == target && timer->key == key;
    });
}

void Scheduler::unscheduleAll(const Object* target) {
    for (auto* list : {&slots_, &pendingSlots_}) {
        for (auto& slot : *list) {
            if (slot.target == target) {
                slot.dead = true;
            }
        }
    }
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->dead = true;
        }
    }
    // Dead slots and timers hold their own pointer to the state, so a running pass can still read
    // it. Scheduling the target again creates a fresh one.
    states_.erase(target);
    compact();
}

void Scheduler::pauseTarget(const Object* target) {
    if (auto found = states_.find(target); found != states_.end()) {
        found->second->paused = true;
    }
}

void Scheduler::resumeTarget(const Object* target) {
    if (auto found = states_.find(target); found != states_.end()) {
        found->second->paused = false;
    }
}

bool Scheduler::isTargetPaused(const Object* target) const {
    auto found = states_.find(target);
    // A target with no state counts as not paused.
    return found != states_.end() && found->second->paused;
}

void Scheduler::postToMain(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void Scheduler::tick(float dt) {
    ++ticking_;
    runUpdates(dt);
    runTimers(dt);
    --ticking_;
    compact();
    // Runs after the count has dropped, so a slot scheduled by a posted function goes straight
    // into its place by priority.
    runPosted();
}

void Scheduler::runUpdates(float dt) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].dead || slots_[i].state->paused) {
            continue;
        }
        // Declared before the copied function, so the target is released only after the copy and
        // its captures are gone.
        TargetGuard guard(slots_[i].target);
        // Copied: the callback may schedule or unschedule and so move the slot.
        Tick fn = slots_[i].fn;
        fn(dt);
    }
}

void Scheduler::runTimers(float dt) {
    // Timers added during this pass start counting in the next frame.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference survives a callback that appends timers: the vector may reallocate, but
        // each Timer stays at its own heap address.
        Timer& timer = *timers_[i];
        if (timer.dead || timer.state->paused) {
            continue;
        }
        timer.elapsed += dt;
        if (timer.elapsed + kTimeEpsilon < timer.interval) {
            continue;
        }
        const float sinceLast = static_cast<float>(timer.elapsed);
        // A repeating timer carries the overshoot forward: interval 0.5 reached at 0.6 leaves 0.1.
        // It fires at most once a frame, so a long frame's backlog is worked off in later ones.
        // The lower bound covers firing within the margin, where the difference is slightly
        // negative.
        timer.elapsed = timer.repeat ? std::max(0.0, timer.elapsed - timer.interval) : 0.0;
        if (!timer.repeat) {
            // Marked before the call, so isScheduled is already false inside the callback, which
            // may schedule the same key again.
            timer.dead = true;
        }
        TargetGuard guard(timer.target);
        timer.fn(sinceLast);
    }
}

void Scheduler::runPosted() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap, so a posted function can call postToMain without
        // deadlock; what it posts waits for the next tick.
        std::lock_guard<std::mutex> lock(postedMutex_);
        batch.swap(posted_);
    }
    for (auto& fn : batch) {
        fn();
    }
}

void Scheduler::compact() {
    if (ticking_ > 0) {
        return;
    }
    std::erase_if(slots_, [](const UpdateSlot& slot) { return slot.dead; });
    std::erase_if(timers_, [](const auto& timer) { return timer->dead; });
    // Slots added during the passes are merged here in scheduling order, so they first run in the
    // next frame. Those unscheduled in the meantime are dropped.
    std::vector<UpdateSlot> pending;
    pending.swap(pendingSlots_);
    for (auto& slot : pending) {
        if (!slot.dead) {
            insertSlot(std::move(slot));
        }
    }
}

void Scheduler::clear() {
    slots_.clear();
    pendingSlots_.clear();
    timers_.clear();
    states_.clear();
    // Only posted_ is reached from other threads, so the lock is taken just for it.
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.clear();
}

}  // namespace eg
