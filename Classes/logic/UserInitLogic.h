#pragma once

#include <memory>

// First-launch defaults for a new player: the first level, the starting cash and the time of
// first access. It runs at every launch but acts only on a record that has no level yet, so
// each player gets the defaults exactly once.
class UserInitLogic {
public:
    static std::shared_ptr<UserInitLogic> create();

    // Gives a player whose level is 0 or less level 1, "initCash" and the first-access time,
    // then announces GE_USER_INIT; any other player is left alone.
    void setUpDefaultValue();

private:
    UserInitLogic() = default;
};
