#pragma once

#include <list>
#include <memory>

#include "base/CommonMutex.h"
#include "base/IGameMessage.h"

// The queue that moves results from host threads onto the main thread. Producers on any
// thread add messages; once per frame the main thread takes the whole list and handles it
// with the lock released, so producers never wait for handling and a message may queue
// further messages, which are handled in the next frame.
class QXGameMessages {
public:
    QXGameMessages() = default;
    virtual ~QXGameMessages() = default;
    QXGameMessages(const QXGameMessages&) = delete;
    QXGameMessages& operator=(const QXGameMessages&) = delete;

    // Appends the message, or drops it when a queued message has the same non-zero code.
    // Callable from any thread.
    void AddMessage(std::shared_ptr<IGameMessage> message);
    // Handles every message queued before the call, in arrival order. Main thread only.
    void HandleMessages();

private:
    std::list<std::shared_ptr<IGameMessage>> messages_;
    CommonMutex mutex_;
};
