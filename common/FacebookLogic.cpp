/*
 * Forwards events and deep-link requests to the installed host, and drops them silently when
 * OrvHost::Installed() returns null.
 */
#include "common/FacebookLogic.h"

#include "libOrvSDK/platform/OrvHost.h"

void FacebookLogic::logEvent(const std::string& name, const std::string& parametersJson) {
    if (OrvHost* host = OrvHost::Installed()) {
        host->logFacebookEvent(name, parametersJson);
    }
}

void FacebookLogic::fetchDeferredDeepLink() {
    if (OrvHost* host = OrvHost::Installed()) {
        host->fetchDeferredDeepLink();
    }
}
