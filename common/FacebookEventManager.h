#pragma once

#include <mutex>
#include <string>
#include <vector>

class FacebookDeferredDeepLinkListener;

// Hands the deferred deep link that the host looked up to every registered listener. The host
// delivers the link on a thread of its own, so the listener list is locked, and a listener
// leaving waits until a delivery in progress has finished.
class FacebookEventManager {
public:
    void registerDeferredDeepLinkListener(FacebookDeferredDeepLinkListener* listener);
    void unregisterDeferredDeepLinkListener(FacebookDeferredDeepLinkListener* listener);
    // Tells every listener, in the order they registered.
    void onDeferredDeepLink(const std::string& link);

private:
    std::mutex mutex_;
    std::vector<FacebookDeferredDeepLinkListener*> listeners_;
};
