/*
 * Queues requests on the caller's thread and sends them one at a time from a worker thread, which
 * passes each answer to the delivery function. The mutex guards the queue, and the condition
 * variable wakes the worker when a request arrives or the poster shuts down. A refused URL never
 * enters the queue, but its answer takes the same delivery route.
 */
#include "engine/services/HttpPoster.h"

#include <memory>

#include "engine/core/Diag.h"
#include "engine/services/HttpTransport.h"

namespace eg {

bool HttpPoster::isPermittedUrl(const std::string& url) {
    std::string scheme;
    std::string host;
    if (!HttpTransport::splitUrl(url, scheme, host)) {
        return false;
    }
    if (scheme == "https") {
        return true;
    }
    return scheme == "http" && (host == "127.0.0.1" || host == "[::1]" || host == "localhost");
}

HttpPoster::HttpPoster(Delivery delivery) : HttpPoster(std::move(delivery), Timeouts{}) {}

HttpPoster::HttpPoster(Delivery delivery, Timeouts timeouts)
    : delivery_(std::move(delivery)), timeouts_(timeouts) {
    // Started in the body, once the members that run() uses are initialised.
    worker_ = std::thread([this] { run(); });
}

HttpPoster::~HttpPoster() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that the worker cannot test its wait condition, miss this change
        // and sleep through the notification, which would hang the join.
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

// One transport serves every request of this worker, so connections to the same server are
// kept and reused between requests. It is opened at the first request: a poster that never
// posts never loads the HTTP plug-in.
void HttpPoster::run() {
    std::unique_ptr<HttpTransport> transport;
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            // Taken out under the lock, which is released before the transfer, so post() does not
            // wait for the network.
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        if (!transport) {
            transport = HttpTransport::open();
        }
        Answer answer;
        if (transport) {
            answer = transport->post(request, timeouts_, stopping_);
        } else {
            answer.error = "the HTTP plug-in is not available";
        }
        // An answer that comes back during shutdown is dropped here.
        if (stopping_) {
            return;
        }
        deliver(std::move(request.done), std::move(answer));
    }
}

void HttpPoster::deliver(Done done, Answer answer) {
    if (!done) {
        return;
    }
    delivery_([done = std::move(done), answer = std::move(answer)] { done(answer); });
}

}  // namespace eg
