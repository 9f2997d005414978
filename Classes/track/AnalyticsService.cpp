/*
 * Forwards a call to the host's sink once the switches allow it, and otherwise drops it without
 * queuing.
 */
#include "track/AnalyticsService.h"

#include "libOrvSDK/platform/OrvHost.h"
#include "track/TrackHelper.h"

namespace {

OrvAnalyticsSink* installedSink() {
    OrvHost* host = OrvHost::Installed();
    return host != nullptr ? host->analyticsSink() : nullptr;
}

}  // namespace

AnalyticsService::AnalyticsService(std::string name) : m_name(std::move(name)) {}

void AnalyticsService::send(const std::string& event, const Params& params) const {
    if (!m_collectionEnabled || !TrackHelper::isAnalyticsOn()) {
        return;
    }
    // The sink is looked up again for each call, so a host installed after this object was built
    // is still used.
    if (OrvAnalyticsSink* sink = installedSink()) {
        sink->record(m_name, event, params);
    }
}

bool AnalyticsService::isReachable() {
    return installedSink() != nullptr && TrackHelper::isAnalyticsOn();
}
