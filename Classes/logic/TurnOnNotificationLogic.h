#pragma once

#include <memory>
#include <string>

// Asks a player once whether the game may send notifications, on the store platform that
// needs the player's permission for them. A player who declines is asked again the next time.
class TurnOnNotificationLogic : public std::enable_shared_from_this<TurnOnNotificationLogic> {
public:
    static constexpr const char* TURN_ON_FILE = "ccbs/turnon_notification_layer.ccbi";
    // The only store platform whose notifications need the player's permission.
    static constexpr const char* ASKING_PLATFORM = "ios";

    static std::shared_ptr<TurnOnNotificationLogic> create();

    // Asks, unless this platform needs no permission or the player already agreed once.
    void check();
    // Notes the agreement, asks the host for the permission and switches notifications on.
    void turnOn();
    // The question is due on `platform` for a player last asked at `lastAsked` (0: never).
    static bool isDue(const std::string& platform, int lastAsked);
};
