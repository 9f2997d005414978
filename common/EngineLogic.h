#pragma once

#include <deque>
#include <functional>
#include <mutex>

// Carries callbacks from host threads onto the main thread: any thread queues a function,
// and the game scene runs the queue at the start of every frame. A queued function runs
// without the lock held, so it may queue further functions (they run in the same pass) and
// a host thread never waits for one to finish.
class EngineLogic {
public:
    using Function = std::function<void()>;

    // Appends `function` to the queue; callable from any thread.
    void run(Function function);
    // Runs the queued functions in order, removing each after it has run, until the queue
    // is empty. Main thread only.
    void update(float dt);

private:
    bool takeFront(Function& function);

    std::mutex mutex_;
    std::deque<Function> queue_;
};
