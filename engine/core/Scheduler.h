#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace eg {

class Object;

// The frame scheduler. Targets (usually nodes) own per-frame update slots ordered by priority,
// repeating interval timers and keyed one-shot timers; a target's work is paused as a whole
// while it is off stage. Scheduling a key that is still pending replaces it, so it fires once.
// A thread-safe queue carries functions from other threads onto the main thread at the next
// frame. Everything except `postToMain` belongs to the main thread.
class Scheduler {
public:
    using Tick = std::function<void(float dt)>;

    // One per-frame update per target; lower priorities run first, equal ones in scheduling
    // order. Scheduling again changes the priority and function.
    void scheduleUpdate(Object* target, int priority, Tick fn, bool paused = false);
    void unscheduleUpdate(Object* target);
    bool hasUpdate(const Object* target) const;

    // Calls `fn` every `interval` seconds (0 = every frame) until unscheduled.
    void schedule(Object* target, const std::string& key, float interval, Tick fn,
                  bool paused = false);
    // Calls `fn` once after `delay` seconds.
    void scheduleOnce(Object* target, const std::string& key, float delay, Tick fn,
                      bool paused = false);
    void unschedule(const Object* target, const std::string& key);
    bool isScheduled(const Object* target, const std::string& key) const;

    // Everything of one target: its update slot and all its timers.
    void unscheduleAll(const Object* target);
    void pauseTarget(const Object* target);
    void resumeTarget(const Object* target);
    bool isTargetPaused(const Object* target) const;

    // Thread-safe: runs `fn` on the main thread during the next tick.
    void postToMain(std::function<void()> fn);

    // One frame: updates by priority, then timers, then the functions posted to the main
    // thread before this tick began.
    void tick(float dt);
    // Drops every slot, timer and posted function (shutdown and tests).
    void clear();

private:
    struct TargetState {
        bool paused = false;
    };
    struct UpdateSlot {
        Object* target;
        int priority;
        Tick fn;
        std::shared_ptr<TargetState> state;
        bool dead = false;
    };
    struct Timer {
        Object* target;
        std::string key;
        double interval;
        double elapsed = 0.0;
        bool repeat;
        Tick fn;
        std::shared_ptr<TargetState> state;
        bool dead = false;
    };

    std::shared_ptr<TargetState> stateFor(const Object* target, bool paused);
    void addTimer(Object* target, const std::string& key, float seconds, bool repeat, Tick fn,
                  bool paused);
    void insertSlot(UpdateSlot slot);
    void runUpdates(float dt);
    void runTimers(float dt);
    void runPosted();
    void compact();

    std::unordered_map<const Object*, std::shared_ptr<TargetState>> states_;
    std::vector<UpdateSlot> slots_;
    std::vector<UpdateSlot> pendingSlots_;
    std::vector<std::unique_ptr<Timer>> timers_;
    int ticking_ = 0;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace eg
