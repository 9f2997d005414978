#pragma once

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
    static constexpr int THREADS = 64;

    // `hooks` may be null (no admin route).
    GameServer(GameService& service, FaultHooks* hooks);
    ~GameServer();

    // Binds the listening socket; port 0 picks a free one. The bound port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop() is called (from any thread).
    bool run();
    void stop();

private:
    void addRoutes();

    GameService& service_;
    FaultHooks* hooks_;
    std::unique_ptr<httplib::Server> http_;
};
