#pragma once

#include <string>

#include "libOrvSDK/platform/OrvAnalyticsSink.h"

// One outside analytics service as a tracker calls it: each call goes, under the service's
// name, to the host's analytics sink, unless the player turned analytics off, the host takes no
// analytics, or the service's collection is switched off. Main thread.
class AnalyticsService {
public:
    using Params = OrvAnalyticsSink::Params;

    explicit AnalyticsService(std::string name);

    void send(const std::string& event, const Params& params = {}) const;
    // While collection is off nothing is sent (the service's own switch; on at first).
    void setCollectionEnabled(bool enabled) { m_collectionEnabled = enabled; }

    const std::string& getName() const { return m_name; }

    // Whether a call made now would reach a sink.
    static bool isReachable();

private:
    std::string m_name;
    bool m_collectionEnabled = true;
};
