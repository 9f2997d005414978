#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "common/FacebookDeferredDeepLinkListener.h"
#include "track/AnalyticsService.h"
#include "track/PlayEventTracker.h"

// Reports to Firebase Analytics: app opens, levels, cash gained and spent, the screen in view,
// and the campaign an install came from (a Facebook deferred deep link or an attribution).
class FirebaseTracker : public PlayEventTracker, public FacebookDeferredDeepLinkListener {
public:
    static constexpr const char* SERVICE = "firebase";
    // The longest user id Firebase takes.
    static constexpr std::size_t MAX_USER_ID = 35;
    static constexpr int MINIMUM_SESSION_MS = 1000;
    static constexpr int SESSION_TIMEOUT_MS = 5000;

    static std::shared_ptr<FirebaseTracker> create();
    FirebaseTracker();
    ~FirebaseTracker() override;

    void onFacebookDeferredDeepLink(const std::string& link) override;

    void logEarnVirtualCurrency(const std::string& type, const std::string& param, int cash) const;
    void logSpendVirtualCurrency(const std::string& type, const std::string& param, int cash) const;
    void logLevelStart(const std::string& name) const;
    void logLevelFinish(const std::string& name) const;
    void logScreen(const std::string& name) const;
    void logCampaign(const std::string& source, const std::string& campaign,
                     const std::string& medium) const;
    void logAppOpen() const;
    void logLevelUp() const;

private:
    void registerEvents();
    void unRegisterEvents();

    void onScreen();
    void onLogin();
    void onLevelStart() override;
    void onLevelFinish() override;
    void onHint(const OrvEvent& event) override;
    void onDCPlayExpire(const OrvEvent& event) override;
    void onReward(const OrvEvent& event) override;
    void onIAdAttribution(const OrvEvent& event) override;

    // "level_%d" or "dc_level_%d" for the puzzle in play; empty for any other puzzle.
    static std::string levelName();

    AnalyticsService m_service{SERVICE};
};
