#pragma once

#include <memory>

// First-launch defaults for a new player: the first level, the starting cash and the time of
// first access, stored in one transaction. It runs at every launch but acts only on a record
// that has no level yet, or whose set-up was cut short (a level but no first-access time),
// so each player gets the defaults exactly once.
class UserInitLogic {
public:
    static std::shared_ptr<UserInitLogic> create();

    // Gives a player whose level is 0 or less level 1, "initCash" and the first-access time,
    // then announces GE_USER_INIT; a player with a level but no first-access time gets what
    // is missing (the cash only when the balance is 0). Any other player is left alone.
    void setUpDefaultValue();

private:
    UserInitLogic() = default;
};
