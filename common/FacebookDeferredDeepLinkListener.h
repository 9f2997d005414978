#pragma once

#include <string>

// Told the install's deferred deep link once the host has looked it up (see
// FacebookEventManager). Called on the thread on which the host delivers the link.
class FacebookDeferredDeepLinkListener {
public:
    virtual ~FacebookDeferredDeepLinkListener() = default;
    virtual void onFacebookDeferredDeepLink(const std::string& link) = 0;
};
