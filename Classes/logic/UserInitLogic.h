#pragma once

#include <memory>

// First-launch defaults for a new player. Not written yet: no player is given
// defaults so far.
class UserInitLogic {
public:
    static std::shared_ptr<UserInitLogic> create();

    // Gives a new player the starting level, cash and first-access time.
    void setUpDefaultValue();
};
