/*
 * Passes the game's requests to whatever host is installed, looking it up on each call so that a
 * missing host leads to a default or to nothing instead of a null access. Dictionary pages go
 * through OpenUrl, so the https check there covers them as well.
 */
#include "Platform/QXPlatformUtil.h"

#include "Platform/QXUrl.h"
#include "base/AppConfig.h"
#include "base/Logger.h"
#include "libOrvSDK/platform/OrvHost.h"

namespace {

const Logger& logger() {
    static const Logger instance("QXPlatformUtil");
    return instance;
}

}  // namespace

std::string QXPlatformUtil::GetIapPlatform() {
    OrvHost* host = OrvHost::Installed();
    // Both branches yield an optional, so one value_or covers a missing host and a host that gives
    // no name.
    return (host != nullptr ? host->getIAPPlatform() : std::nullopt).value_or("GooglePlay");
}

std::string QXPlatformUtil::GetPlatform() {
    return "android";
}

void QXPlatformUtil::RateApp() {
    if (OrvHost* host = OrvHost::Installed()) {
        host->rateApp();
    }
}

void QXPlatformUtil::GoUpdate(const std::string& package) {
    if (OrvHost* host = OrvHost::Installed()) {
        host->openAppInStoreByPackageName(package);
    }
}

void QXPlatformUtil::ContactUS(const std::string& address, const std::string& subject,
                               const std::string& body) {
    if (OrvHost* host = OrvHost::Installed()) {
        host->contactUS(address, subject, body);
    }
}

void QXPlatformUtil::ScheduleLocalNotification(const std::map<int, std::string>& notifications) {
    OrvHost* host = OrvHost::Installed();
    // The null test must come first, as it keeps the call from running without a host; a missing
    // host and a host that returns false share one warning.
    if (host == nullptr || !host->scheduleLocalNotification(notifications)) {
        logger().warn("Failed to find scheduleLocalNotification method");
    }
}

void QXPlatformUtil::OpenDictionary(const std::string& word) {
    OpenUrl(AppConfig::setting("dictionaryUrl") + QXUrl::PercentEncode(word));
}

void QXPlatformUtil::OpenUrl(const std::string& address) {
    if (!QXUrl::IsSecureWebAddress(address)) {
        // Logs the length only, which keeps the refused address itself out of the log.
        logger().error("OpenUrl refused an address that is not https (%zu bytes)", address.size());
        return;
    }
    if (OrvHost* host = OrvHost::Installed()) {
        host->openUrl(address);
    }
}

void QXPlatformUtil::registerNotificaiton() {}
