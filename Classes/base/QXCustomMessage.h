#pragma once

#include <functional>

#include "base/IGameMessage.h"

// Runs any function on the main thread; the way a host callback reaches game code.
class QXCustomMessage : public IGameMessage {
public:
    explicit QXCustomMessage(std::function<void()> function) : function_(std::move(function)) {}

    // Calls the function if it is set.
    void Handle() override;

private:
    std::function<void()> function_;
};
