#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "server/FaultHooks.h"
#include "server/GameService.h"

namespace httplib {
class Server;
}

// The HTTP side of the game server: every protocol route is a POST to "/<route>" answered by
// the game service on a pool of request threads. With fault hooks, "/admin/fault" takes fault
// orders (plain JSON) from loopback peers only.
class GameServer {
public:
    // Each open connection holds one request thread while it is kept alive, so the pool is
    // sized for the players connected at once and idle connections are closed soon.
    static constexpr int THREADS = 256;
    static constexpr int KEEP_ALIVE_SECONDS = 2;

    // `hooks` may be null (no admin route).
    GameServer(GameService& service, FaultHooks* hooks);
    ~GameServer();

    // Binds the listening socket; port 0 picks a free one. The bound port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop() is called (from any thread).
    bool run();
    // Returns once run() has returned (or at once when it already has).
    void stop();

private:
    void addRoutes();

    GameService& service_;
    FaultHooks* hooks_;
    std::unique_ptr<httplib::Server> http_;
    int listener_ = -1;
    std::atomic<bool> finished_{false};
};
