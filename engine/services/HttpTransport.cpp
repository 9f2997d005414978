/*
 * Forwards to two functions looked up by name in the HTTP plug-in, giving nullptr or false when
 * the lookup found nothing.
 */
#include "engine/services/HttpTransport.h"

#include "engine/services/PluginLibrary.h"

namespace eg {

namespace {

constexpr const char* kHttpPlugin = "libwordloom_http.so";
using OpenTransport = HttpTransport* (*)();
using SplitUrl = bool (*)(const std::string&, std::string&, std::string&);

}  // namespace

std::unique_ptr<HttpTransport> HttpTransport::open() {
    // Looked up once per process, failure included: a plug-in missing at the first call is not
    // tried again.
    static const auto openTransport =
        PluginLibrary::entry<OpenTransport>(kHttpPlugin, "wordloom_open_http_transport");
    return std::unique_ptr<HttpTransport>(openTransport != nullptr ? openTransport() : nullptr);
}

bool HttpTransport::splitUrl(const std::string& url, std::string& scheme, std::string& host) {
    static const auto split = PluginLibrary::entry<SplitUrl>(kHttpPlugin, "wordloom_split_url");
    return split != nullptr && split(url, scheme, host);
}

}  // namespace eg
