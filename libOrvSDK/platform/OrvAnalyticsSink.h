#pragma once

#include <json/value.h>

#include <string>
#include <utility>
#include <vector>

// Where the game's calls on the outside analytics services go. A phone host hands each call to
// the service's own client library; a desktop host keeps them. One call is a service name
// ("firebase", "appsflyer", "facebook", "talkingdata"), the event or operation it makes, and
// its parameters in the order the call lists them. Game thread only.
class OrvAnalyticsSink {
public:
    using Params = std::vector<std::pair<std::string, Json::Value>>;

    virtual ~OrvAnalyticsSink() = default;

    virtual void record(const std::string& service, const std::string& event,
                        const Params& params) = 0;
    // Makes every call recorded so far durable (the app is leaving the foreground or ending).
    virtual void flush() = 0;
};
