#pragma once

#include <string>

#include "server/ServerOptions.h"

// The server program: reads its settings, opens the storage and either prints one player's
// data (--dump) or serves until SIGINT or SIGTERM. SIGHUP publishes the resource directory's
// current content as the new resource set.
class ServerApp {
public:
    static int main(int argc, const char* const* argv);

private:
    static int dump(const ServerOptions& options);
    static int serve(const ServerOptions& options);
};
