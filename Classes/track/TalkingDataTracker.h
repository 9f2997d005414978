#pragma once

#include <memory>
#include <string>

#include "libOrvSDK/core/OrvEventListener.h"
#include "track/AnalyticsService.h"

class ParamGameEvent;

// Reports to TalkingData game analytics: the player's account and level, purchases confirmed by
// the store, cash gained and spent, and the choices made on a few screens.
class TalkingDataTracker : public OrvEventListener {
public:
    static constexpr const char* SERVICE = "talkingdata";

    static std::shared_ptr<TalkingDataTracker> create();
    TalkingDataTracker();
    ~TalkingDataTracker() override;

    // The TalkingData application id of the store platform; empty for an unknown platform.
    static std::string getTalkingDataId();

    // A custom event whose parameters are the event's named integers (as decimal text) and
    // named texts; a name present in both keeps the integer.
    void sendEvent(const std::string& name, const ParamGameEvent& event) const;

private:
    void registerEvents();
    void unRegisterEvents();

    void onLogin();
    void onLevelUp();
    void onHint(const OrvEvent& event);
    void onDCPlayExpire();
    void onIAPSucc(const OrvEvent& event);
    void onReward(const OrvEvent& event);
    void onCustomEvent(const char* name, const OrvEvent& event);
    void onLevelCustomEvent(const char* name, const OrvEvent& event);

    void setAccount() const;
    void setLevel(int level) const;
    void onPurchase(const std::string& item, int price) const;

    AnalyticsService m_service{SERVICE};
};
