#pragma once

#include <memory>
#include <string>

#include "libOrvSDK/core/OrvEventListener.h"
#include "track/AnalyticsService.h"

// Reports to AppsFlyer: launches and returns to the foreground, level-ups and purchases
// confirmed by the store. The service takes nothing until the developer key is set at launch.
class AFTracker : public OrvEventListener {
public:
    static constexpr const char* SERVICE = "appsflyer";
    // The build setting that holds the developer key.
    static constexpr const char* DEV_KEY_SETTING = "appsFlyerDevKey";
    // The share of a purchase's price that reaches the developer.
    static constexpr double REVENUE_SHARE = 0.7;

    static std::shared_ptr<AFTracker> create();
    AFTracker();
    ~AFTracker() override;

    // Whether `key` has the developer key's form: 22 ASCII letters and digits.
    static bool isDevKey(const std::string& key);

private:
    void registerEvents();
    void unRegisterEvents();

    void onAppFinishLaunching();
    void onAppEnterForeground();
    void onLevelUp();
    void onIAPSucc(const OrvEvent& event);

    AnalyticsService m_service{SERVICE};
};
