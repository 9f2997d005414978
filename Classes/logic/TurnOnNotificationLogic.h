#pragma once

#include <memory>

// Nudges a player who switched notifications off to switch them on again. Not written
// yet: it never nudges.
class TurnOnNotificationLogic {
public:
    static std::shared_ptr<TurnOnNotificationLogic> create();
};
