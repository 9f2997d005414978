// The HTTP plug-in (libwordloom_http.so): `HttpTransport` on libcurl, and URL parsing by the
// same library, so that what is checked is what would be sent.
#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "engine/core/Diag.h"
#include "engine/services/HttpTransport.h"

namespace eg {

namespace {

std::once_flag curlReady;

void initCurl() {
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Returning less than it was given makes curl fail the transfer: the body is capped whether
// or not the answer declares its length.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    const std::size_t bytes = size * count;
    if (bytes > HttpPoster::MAX_BODY_BYTES - body->size()) {
        return 0;
    }
    body->append(data, bytes);
    return bytes;
}

// Non-zero aborts the transfer: used to cut a request short when the poster is destroyed.
int checkStop(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

std::string urlPart(CURLU* parsed, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(parsed, part, &text, 0) != CURLUE_OK) {
        return {};
    }
    std::string value(text);
    curl_free(text);
    return value;
}

// One easy handle serves every request of its worker, so connections to the same server are
// kept and reused between requests.
class CurlTransport : public HttpTransport {
public:
    CurlTransport() : curl_(curl_easy_init(), curl_easy_cleanup) {}

    HttpPoster::Answer post(const HttpPoster::Request& request,
                            const HttpPoster::Timeouts& timeouts,
                            const std::atomic<bool>& stopping) override;

private:
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl_;
};

HttpPoster::Answer CurlTransport::post(const HttpPoster::Request& request,
                                       const HttpPoster::Timeouts& timeouts,
                                       const std::atomic<bool>& stopping) {
    HttpPoster::Answer answer;
    CURL* curl = curl_.get();
    if (curl == nullptr) {
        answer.error = "no HTTP handle";
        return answer;
    }
    curl_easy_reset(curl);
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers) {
        headers = curl_slist_append(headers, header.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(HttpPoster::MAX_BODY_BYTES));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStop);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping);

    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK) {
        answer.ok = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    } else {
        answer.error = curl_easy_strerror(result);
        Diag::log(Diag::WARN, "HttpPoster: POST %s failed: %s", request.url.c_str(),
                  answer.error.c_str());
        answer.body.clear();
    }
    curl_slist_free_all(headers);
    return answer;
}

}  // namespace

}  // namespace eg

// The plug-in's entries.
extern "C" eg::HttpTransport* wordloom_open_http_transport() {
    eg::initCurl();
    return new eg::CurlTransport();
}

extern "C" bool wordloom_split_url(const std::string& url, std::string& scheme, std::string& host) {
    eg::initCurl();
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return false;
    }
    scheme = eg::urlPart(parsed.get(), CURLUPART_SCHEME);
    host = eg::urlPart(parsed.get(), CURLUPART_HOST);
    return true;
}
