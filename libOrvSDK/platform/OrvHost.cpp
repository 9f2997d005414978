/*
 * Holds one process-wide pointer to the installed host and gives each operation a default answer
 * of "not offered": false, no value or a null sink. Callers fetch the pointer through Installed
 * and reach an override by virtual call, so a host that overrides nothing still answers, without
 * side effects.
 */
#include "libOrvSDK/platform/OrvHost.h"

#include <atomic>

namespace {

std::atomic<OrvHost*>& installedHost() {
    // Made on the first call, so a host may install itself even while other globals are still
    // being constructed.
    static std::atomic<OrvHost*> host{nullptr};
    return host;
}

}  // namespace

void OrvHost::Install(OrvHost* host) {
    // Only the pointer is swapped: the host installed before is not deleted, so whoever made it
    // keeps ownership and must keep it alive while calls can still reach it.
    installedHost().store(host);
}

OrvHost* OrvHost::Installed() {
    return installedHost().load();
}

std::optional<std::string> OrvHost::getIAPPlatform() {
    return std::nullopt;
}

bool OrvHost::rateApp() {
    return false;
}

bool OrvHost::openAppInStoreByPackageName(const std::string&) {
    return false;
}

bool OrvHost::contactUS(const std::string&, const std::string&, const std::string&) {
    return false;
}

bool OrvHost::scheduleLocalNotification(const std::map<int, std::string>&) {
    return false;
}

bool OrvHost::openUrl(const std::string&) {
    return false;
}

OrvAnalyticsSink* OrvHost::analyticsSink() {
    return nullptr;
}

bool OrvHost::logFacebookEvent(const std::string&, const std::string&) {
    return false;
}

bool OrvHost::fetchDeferredDeepLink() {
    return false;
}

std::optional<std::string> OrvHost::getUniqueId() {
    return std::nullopt;
}

std::optional<std::string> OrvHost::generateGUID() {
    return std::nullopt;
}

std::optional<OrvPackageInfo> OrvHost::fetchPackageInfo() {
    return std::nullopt;
}

bool OrvHost::initAdMob(int, const std::vector<std::string>&, const std::vector<std::string>&) {
    return false;
}

bool OrvHost::loadAD() {
    return false;
}

bool OrvHost::showAdByChannel(const std::string&, int, const std::string&) {
    return false;
}

bool OrvHost::showAdWhenReady(const std::string&, int, const std::string&) {
    return false;
}

bool OrvHost::showBannerAdByChannel(const std::string&, bool, bool) {
    return false;
}

bool OrvHost::hideBannerAdByChannel(const std::string&) {
    return false;
}

bool OrvHost::trackEvent(const std::string&, const std::map<std::string, std::string>&) {
    return false;
}

bool OrvHost::getProductsInfo(const std::vector<std::string>&) {
    return false;
}

bool OrvHost::purchase(const std::string&) {
    return false;
}
