#pragma once

#include <memory>

// Asks a player, once a daily bonus has been claimed, to allow the game's notifications, on the
// platform that needs the player's permission for them ("ios"). The question comes until it is
// answered yes once; yes switches the game's notifications on.
class TurnOnNotificationLogic {
public:
    static constexpr const char* QUESTION = "ccbs/turnon_notification_layer.ccbi";

    static std::shared_ptr<TurnOnNotificationLogic> create();

    // Asks when the platform needs it and the player never said yes.
    void check();
    // The player said yes: remembered, permission asked of the host, notifications on.
    void turnOn();
};
