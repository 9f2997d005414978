#pragma once

#include <memory>

// Checks the server for a newer version of the game. Not written yet: the
// check finds nothing.
class VersionUpdateLogic {
public:
    static std::shared_ptr<VersionUpdateLogic> create();

    void check();
};
