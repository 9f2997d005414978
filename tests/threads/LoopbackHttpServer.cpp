/*
 * Runs a small HTTP server on the loopback address, one connection at a time on its own thread.
 * The constructor is listening before that thread starts, so url() can be used at once. serve()
 * accepts a connection, and handle() reads one request, records it and then answers, stalls or
 * hangs up as the mode says. The mode, the answer and the recorded requests share a mutex, so a
 * test may set or read them meanwhile. Waits for input go through waitReadable(), which watches
 * the stop flag so that the destructor can join the thread.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace {

// Also how long, at most, a waiting thread takes to notice that the server is stopping.
constexpr int kPollMs = 20;

// Waits until `fd` is readable; false once the server is stopping.
bool waitReadable(int fd, const std::atomic<bool>& stopping) {
    while (!stopping) {
        pollfd p{fd, POLLIN, 0};
        // A closed connection counts as readable too; the recv that follows then returns 0 and
        // tells the caller.
        if (poll(&p, 1, kPollMs) > 0) {
            return true;
        }
    }
    return false;
}

std::string lower(std::string text) {
    // The unsigned char parameter matters, as tolower is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

void sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has already gone into an error here instead of a SIGPIPE that would end the process.
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one, which getsockname reads back below.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("loopback server: cannot listen");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The order matters: the thread polls the listener until it sees the flag, so the socket may
    // be closed only after the join.
    stopping_ = true;
    thread_.join();
    close(listener_);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::setMode(Mode mode) {
    std::lock_guard<std::mutex> lock(mutex_);
    mode_ = mode;
}

void LoopbackHttpServer::setAnswer(int status, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
    body_ = std::move(body);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::serve() {
    while (waitReadable(listener_, stopping_)) {
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection >= 0) {
            handle(connection);
            close(connection);
        }
    }
}

void LoopbackHttpServer::handle(int connection) {
    std::string data;
    char buffer[4096];
    Request request;
    std::size_t headerEnd = std::string::npos;
    std::size_t bodyLength = 0;
    bool continued = false;
    for (;;) {
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const std::string head = data.substr(0, headerEnd);
                std::size_t lineStart = head.find("\r\n");
                const std::string first = head.substr(0, lineStart);
                request.method = first.substr(0, first.find(' '));
                const auto pathStart = first.find(' ') + 1;
                // For "POST /save HTTP/1.1" the path starts at 5 and the next space is at 10,
                // which gives the five characters "/save".
                request.path = first.substr(pathStart, first.find(' ', pathStart) - pathStart);
                while (lineStart != std::string::npos && lineStart < head.size()) {
                    const std::size_t next = head.find("\r\n", lineStart + 2);
                    // On the last header line next is npos; the count is then too large, and
                    // substr cuts it to the end of the header.
                    const std::string line = head.substr(lineStart + 2, next - lineStart - 2);
                    const auto colon = line.find(':');
                    if (colon != std::string::npos) {
                        request.headers[lower(line.substr(0, colon))] =
                            trim(line.substr(colon + 1));
                    }
                    lineStart = next;
                }
                // A missing header reads as empty text and so as length 0, which makes the request
                // complete without a body.
                bodyLength = std::strtoul(request.headers["content-length"].c_str(), nullptr, 10);
            }
        }
        if (headerEnd != std::string::npos) {
            // A client may hold its body back until it gets this interim reply. The flag keeps
            // later passes of the loop from sending it again.
            if (!continued && lower(request.headers["expect"]) == "100-continue") {
                sendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
                continued = true;
            }
            // The 4 is the blank line's "\r\n\r\n". Testing before the next read keeps a request
            // that is already complete from waiting for more bytes.
            if (data.size() >= headerEnd + 4 + bodyLength) {
                break;
            }
        }
        if (!waitReadable(connection, stopping_)) {
            return;
        }
        const ssize_t n = recv(connection, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            return;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    request.body = data.substr(headerEnd + 4, bodyLength);

    Mode mode;
    std::string answer;
    {
        // The answer is built under the lock but sent after it, so a slow or stalled client does
        // not block the setters or requests().
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
        mode = mode_;
        const std::string length = mode_ == Mode::Unsized
                                       ? ""
                                       : "Content-Length: " + std::to_string(body_.size()) + "\r\n";
        answer = "HTTP/1.1 " + std::to_string(status_) + " X\r\n" + length +
                 "Connection: close\r\n\r\n" + body_;
    }
    if (mode == Mode::Answer || mode == Mode::Unsized) {
        sendAll(connection, answer);
    } else if (mode == Mode::Stall) {
        // Drops whatever still arrives until the client closes or the server stops. HangUp matches
        // neither branch, so serve() closes the connection without an answer.
        while (waitReadable(connection, stopping_) &&
               recv(connection, buffer, sizeof(buffer), 0) > 0) {
        }
    }
}
