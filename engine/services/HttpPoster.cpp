#include "engine/services/HttpPoster.h"

#include <curl/curl.h>

#include <memory>

#include "engine/core/Diag.h"

namespace eg {

namespace {

std::once_flag curlReady;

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
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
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

}  // namespace

bool HttpPoster::isPermittedUrl(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return false;
    }
    const std::string scheme = urlPart(parsed.get(), CURLUPART_SCHEME);
    if (scheme == "https") {
        return true;
    }
    const std::string host = urlPart(parsed.get(), CURLUPART_HOST);
    return scheme == "http" && (host == "127.0.0.1" || host == "[::1]" || host == "localhost");
}

HttpPoster::HttpPoster(Delivery delivery) : HttpPoster(std::move(delivery), Timeouts{}) {}

HttpPoster::HttpPoster(Delivery delivery, Timeouts timeouts)
    : delivery_(std::move(delivery)), timeouts_(timeouts) {
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this] { run(); });
}

HttpPoster::~HttpPoster() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void HttpPoster::post(const std::string& url, std::vector<std::string> headers, std::string body,
                      Done done) {
    if (!isPermittedUrl(url)) {
        Diag::log(Diag::ERROR, "HttpPoster: refused %s (https only, http for loopback)",
                  url.c_str());
        Answer refused;
        refused.error = "refused: https only, http for loopback";
        deliver(std::move(done), std::move(refused));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({url, std::move(headers), std::move(body), std::move(done)});
    }
    wake_.notify_one();
}

// One handle serves every request of this worker, so connections to the same server are
// kept and reused between requests.
void HttpPoster::run() {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        Answer answer = curl ? transfer(curl.get(), request) : Answer{};
        if (stopping_) {
            return;
        }
        deliver(std::move(request.done), std::move(answer));
    }
}

HttpPoster::Answer HttpPoster::transfer(CURL* curl, const Request& request) {
    Answer answer;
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
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts_.total.count()));
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_BODY_BYTES));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStop);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);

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

void HttpPoster::deliver(Done done, Answer answer) {
    if (!done) {
        return;
    }
    delivery_([done = std::move(done), answer = std::move(answer)] { done(answer); });
}

}  // namespace eg
