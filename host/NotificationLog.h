#pragma once

#include <map>
#include <string>

// Local notifications on the desktop: there is no notification centre to hand them to, so
// every schedule the game sets is written to a log file, one line per notification with the
// local time it would appear and its text. A new schedule replaces the previous one, and the
// log says so, so the file reads as the history of what the player would have seen.
class NotificationLog {
public:
    explicit NotificationLog(std::string path);

    // `notifications`: delay in seconds from `now` → text; empty clears the schedule. False
    // when the file cannot be written.
    bool replace(const std::map<int, std::string>& notifications, int now) const;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
