#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eg {

// Posts requests to a web server without stalling the frame: transfers run one after another
// on the poster's own worker thread, and each answer is handed back through the delivery
// function (the scheduler's main-thread queue), so callers only ever see answers on the main
// thread. Transport is encrypted and the server certificate checked; plain http is allowed
// for loopback servers only (a local server, tests), and redirects are never followed. The
// transfers themselves go through the HTTP plug-in (`HttpTransport`), loaded at the first
// post.
class HttpPoster {
public:
    struct Answer {
        bool ok = false;    // a complete HTTP answer arrived (any status)
        long status = 0;    // the HTTP status, 0 without an answer
        std::string body;   // empty without an answer
        std::string error;  // why there is no answer (for the log)
    };
    using Done = std::function<void(const Answer&)>;
    // Runs a function on the main thread later; must be callable from any thread. In the game
    // it is the stage's `delivery()`, so answers arrive during a frame's tick.
    using Delivery = std::function<void(std::function<void()>)>;

    // The largest answer body kept; a longer answer fails the request (the server's answers
    // are a few kilobytes, so anything near this is no answer of the game's server).
    static constexpr std::size_t MAX_BODY_BYTES = 16 * 1024 * 1024;

    struct Timeouts {
        std::chrono::milliseconds connect{10'000};
        std::chrono::milliseconds total{30'000};
    };

    struct Request {
        std::string url;
        std::vector<std::string> headers;
        std::string body;
        Done done;
    };

    explicit HttpPoster(Delivery delivery);
    HttpPoster(Delivery delivery, Timeouts timeouts);
    // Abandons queued requests and cuts the one in flight short; their callbacks never run.
    ~HttpPoster();
    HttpPoster(const HttpPoster&) = delete;
    HttpPoster& operator=(const HttpPoster&) = delete;

    // Queues a POST of `body` with `headers` ("Name: value"). A refused URL is answered
    // (not ok, empty body) through the delivery like any failure.
    void post(const std::string& url, std::vector<std::string> headers, std::string body,
              Done done);

    // https anywhere; http only to 127.0.0.1, ::1 or localhost.
    static bool isPermittedUrl(const std::string& url);

private:
    void run();
    void deliver(Done done, Answer answer);

    Delivery delivery_;
    Timeouts timeouts_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace eg
