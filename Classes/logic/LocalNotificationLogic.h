#pragma once

#include <memory>

// Schedules the local notifications while the game is in the background.
// Not written yet: nothing is scheduled or cleared.
class LocalNotificationLogic {
public:
    static std::shared_ptr<LocalNotificationLogic> create();

    void reg();
    void clear();
};
