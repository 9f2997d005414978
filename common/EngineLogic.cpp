/*
 * Queues functions under a mutex and drains them in update, where takeFront locks for one removal
 * at a time.
 */
#include "common/EngineLogic.h"

void EngineLogic::run(Function function) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(function));
}

void EngineLogic::update(float) {
    Function function;
    while (takeFront(function)) {
        // Calling an empty std::function would throw, so it is dropped.
        if (function) {
            function();
        }
    }
}

bool EngineLogic::takeFront(Function& function) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.empty()) {
        return false;
    }
    function = std::move(queue_.front());
    queue_.pop_front();
    return true;
}
