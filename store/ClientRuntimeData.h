#pragma once

#include <memory>

// Data that lives for one run of the game and is never saved. The runtime creates it beside
// the player's records; nothing keeps anything in it yet.
class ClientRuntimeData {
public:
    static std::shared_ptr<ClientRuntimeData> create();

private:
    ClientRuntimeData() = default;
};
