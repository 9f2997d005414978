#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A minimal HTTP/1.1 server on 127.0.0.1 for tests of the HTTP client. It serves one
// connection at a time on its own thread, records every request and answers each the way the
// test chose. Everything is bounded: the thread stops when the server is destroyed.
class LoopbackHttpServer {
public:
    enum class Mode {
        Answer,   // answer with the chosen status and body
        Unsized,  // the same without a length: the body ends when the connection closes
        Stall,    // read the request, then never answer
        HangUp,   // read the request, then close without an answer
    };
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();

    int port() const { return port_; }
    std::string url(const std::string& path) const;

    void setMode(Mode mode);
    void setAnswer(int status, std::string body);

    std::vector<Request> requests() const;

private:
    void serve();
    void handle(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    Mode mode_ = Mode::Answer;
    int status_ = 200;
    std::string body_;
    std::vector<Request> requests_;
    std::thread thread_;
};
