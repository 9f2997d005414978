/*
 * Keeps listeners in a list under one mutex and passes each deep link to them in turn.
 */
#include "common/FacebookEventManager.h"

#include <algorithm>

#include "common/FacebookDeferredDeepLinkListener.h"

void FacebookEventManager::registerDeferredDeepLinkListener(
    FacebookDeferredDeepLinkListener* listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A repeated registration is ignored, so one unregister call is enough.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void FacebookEventManager::unregisterDeferredDeepLinkListener(
    FacebookDeferredDeepLinkListener* listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void FacebookEventManager::onDeferredDeepLink(const std::string& link) {
    // Held during the callbacks, so a listener must not register or unregister from inside one:
    // std::mutex is not recursive.
    std::lock_guard<std::mutex> lock(mutex_);
    for (FacebookDeferredDeepLinkListener* listener : listeners_) {
        listener->onFacebookDeferredDeepLink(link);
    }
}
