#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/services/HttpPoster.h"

namespace eg {

// One connection's worth of HTTP transfers for `HttpPoster`'s worker: the part that calls the
// HTTP library. It lives in the HTTP plug-in (libwordloom_http.so, on libcurl), which a run
// loads only when it first posts, so runs that send nothing never map the library and its TLS
// stack. A transport is used by one thread at a time and keeps its connections between posts.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Posts `request` and waits for the whole answer; `stopping` turning true cuts it short.
    virtual HttpPoster::Answer post(const HttpPoster::Request& request,
                                    const HttpPoster::Timeouts& timeouts,
                                    const std::atomic<bool>& stopping) = 0;

    // A new transport from the plug-in; nullptr (logged) when the plug-in cannot be loaded.
    static std::unique_ptr<HttpTransport> open();
    // The scheme and host of `url` as the HTTP library reads them; false when the URL does
    // not parse or the plug-in cannot be loaded.
    static bool splitUrl(const std::string& url, std::string& scheme, std::string& host);
};

}  // namespace eg
