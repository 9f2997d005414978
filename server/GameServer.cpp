#include "server/GameServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

#include "common/CompactJson.h"
#include "server/ServerLog.h"

namespace {

const char* const kContentType = "text/plain; charset=utf-8";

bool isLoopback(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1";
}

}  // namespace

GameServer::GameServer(GameService& service, FaultHooks* hooks)
    : service_(service), hooks_(hooks), http_(std::make_unique<httplib::Server>()) {
    http_->new_task_queue = [] { return new httplib::ThreadPool(THREADS); };
    http_->set_payload_max_length(GameService::MAX_BODY_BYTES);
    http_->set_keep_alive_max_count(1000);
    http_->set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    // Answers are small and go out at once, never held back for more to send.
    http_->set_tcp_nodelay(true);
    http_->set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        listener_ = socket;
    });
    http_->set_read_timeout(10, 0);
    addRoutes();
}

GameServer::~GameServer() = default;

void GameServer::addRoutes() {
    if (hooks_ != nullptr) {
        http_->Post("/admin/fault", [this](const httplib::Request& request,
                                           httplib::Response& response) {
            Json::Value order;
            std::string error;
            if (!isLoopback(request.remote_addr)) {
                response.status = 403;
            } else if (!CompactJson::parse(request.body, order) || !hooks_->order(order, error)) {
                response.status = 400;
                response.set_content(error.empty() ? "not JSON" : error, kContentType);
            } else {
                ServerLog::log(ServerLog::INFO, "test fault ordered: %s",
                               order["fault"].asCString());
                response.set_content("ok", kContentType);
            }
        });
    }
    http_->Post(
        R"(/([A-Za-z/]+))", [this](const httplib::Request& request, httplib::Response& response) {
            const GameService::Reply reply = service_.answer(request.matches[1], request.body);
            if (reply.delayMs > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
            }
            response.status = reply.status;
            response.set_content(reply.body, kContentType);
        });
    // Bodies over the limit never reach a handler; they still get the protocol's answer.
    http_->set_error_handler([this](const httplib::Request&, httplib::Response& response) {
        if (response.status == 413) {
            response.set_content(service_.sealedError(GameService::TOO_LARGE, "Request too large"),
                                 kContentType);
        }
    });
}

int GameServer::bind(const std::string& host, int port) {
    const int bound = port == 0 ? http_->bind_to_any_port(host.c_str())
                                : (http_->bind_to_port(host.c_str(), port) ? port : -1);
    // The HTTP library listens with a backlog of 5, which drops connections when many players
    // connect at once; listening again on the same socket raises it.
    if (bound > 0 && listener_ >= 0) {
        ::listen(listener_, SOMAXCONN);
    }
    return bound;
}

bool GameServer::run() {
    const bool served = http_->listen_after_bind();
    finished_ = true;
    return served;
}

// The HTTP library ignores a stop that comes before it started serving, so the stop is
// repeated until serving has ended.
void GameServer::stop() {
    while (!finished_) {
        http_->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
