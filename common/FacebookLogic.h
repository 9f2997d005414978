#pragma once

#include <string>

#include "common/FacebookEventManager.h"

// The common library's bridge to the host's Facebook app-events client: events and the
// deferred deep-link request go to the host; the host's answer to the request comes back
// through the event manager. The host may offer neither, in which case nothing happens.
class FacebookLogic {
public:
    // One app event; `parametersJson` is a JSON object of its parameters.
    void logEvent(const std::string& name, const std::string& parametersJson);
    // Asks the host to look up the install's deferred deep link; the answer, if any, arrives
    // later at the event manager's listeners.
    void fetchDeferredDeepLink();

    FacebookEventManager* getEventManager() { return &eventManager_; }

private:
    FacebookEventManager eventManager_;
};
