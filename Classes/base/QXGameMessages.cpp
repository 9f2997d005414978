/*
 * Queues messages under a lock and handles them outside it.
 */
#include "base/QXGameMessages.h"

#include <algorithm>
#include <mutex>

#include "base/Logger.h"

namespace {

const Logger& logger() {
    static const Logger instance("QXGameMessages");
    return instance;
}

}  // namespace

void QXGameMessages::AddMessage(std::shared_ptr<IGameMessage> message) {
    std::lock_guard<CommonMutex> lock(mutex_);
    const int code = message->GetUniqueCode();
    // Only waiting messages are compared; once HandleMessages has taken a message, its code can be
    // queued again.
    if (code != 0 && std::any_of(messages_.begin(), messages_.end(), [code](const auto& queued) {
            return queued->GetUniqueCode() == code;
        })) {
        logger().info("Duplicate message: %d\r\n", code);
        return;
    }
    logger().debug("Add message\r\n");
    messages_.push_back(std::move(message));
}

void QXGameMessages::HandleMessages() {
    std::list<std::shared_ptr<IGameMessage>> taken;
    {
        // The lock ends with this block. CommonMutex is not recursive, so a handler calling
        // AddMessage under it would deadlock.
        std::lock_guard<CommonMutex> lock(mutex_);
        taken.swap(messages_);
    }
    while (!taken.empty()) {
        taken.front()->Handle();
        taken.pop_front();
    }
}
