#pragma once

#include <json/value.h>

#include <memory>
#include <string>

#include "track/PlayEventTracker.h"

// Keeps the game's own log of the player on the game server: every change of cash, every
// puzzle started and finished, every hint, and install attributions, each as a record saved
// through the server queue (which bounds what waits while the server is out of reach).
class ServerTracker : public PlayEventTracker {
public:
    static std::shared_ptr<ServerTracker> create();
    ServerTracker();
    ~ServerTracker() override;

    // costCash: positive when the player paid, negative when cash was received.
    void logCash(const std::string& type, const std::string& param, int costCash) const;
    void logLevelStart() const;
    void logLevelFinish() const;
    void logDCLevelStart() const;
    void logDCLevelFinish() const;
    void logHint(const std::string& word) const;
    void logDCHint(const std::string& word) const;
    void logIAdAttribution(const std::string& json) const;

private:
    void registerEvents();
    void unRegisterEvents();

    void onLevelStart() override;
    void onLevelFinish() override;
    void onHint(const OrvEvent& event) override;
    void onDCPlayExpire(const OrvEvent& event) override;
    void onReward(const OrvEvent& event) override;
    void onIAdAttribution(const OrvEvent& event) override;

    static Json::Value levelRecord();
    static Json::Value dcLevelRecord();
    static Json::Value hintRecord(const std::string& word, int level);
};
