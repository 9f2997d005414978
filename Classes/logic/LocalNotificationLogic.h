#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// Brings a player who left the game back to it: when the app goes to the background it hands
// the host a schedule of local notifications (every day for two weeks, after a month, and at
// the next noon and evening), each with a general invitation or, for a player short of coins
// in a level, a clue to a word still missing there. Returning to the game cancels them.
class LocalNotificationLogic {
public:
    static std::shared_ptr<LocalNotificationLogic> create();

    LocalNotificationLogic();

    // Schedules the notifications, or cancels them when the player switched them off.
    void reg();
    // Cancels every scheduled notification.
    void clear();
    // The general messages, then the word clues.
    std::vector<std::string> collect() const;
    // A clue per unfound word of the regular level in play, in the level's order, when the
    // player cannot pay for a hint; otherwise none.
    std::vector<std::string> getWordHint() const;
    // Each text with its 1-based position in front: "1---text".
    static std::vector<std::string> format(const std::vector<std::string>& texts);
    // Delay in seconds → a text picked at random from `texts`; empty for no texts.
    static std::map<int, std::string> arrange(const std::vector<std::string>& texts);
    // Seconds from now to the next local h:m:s, in [0, 86400).
    static int getNextLocalTimeFromNow(int hour, int minute, int second);

private:
    std::vector<std::string> generalMessages_;
};
