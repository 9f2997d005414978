#pragma once

#include <string>

namespace eg {

// What a rewarded-video network reports back, each report naming its ad. The plug-in calls
// these on the main thread only. Loading reports and leaving the app are informational; the
// game acts on presenting, reward and the two dismiss reports (both always come, in order).
class RewardedAdsListener {
public:
    virtual ~RewardedAdsListener() = default;

    virtual void onAdWillPresent(const std::string& ad) = 0;
    virtual void onAdReward(const std::string& ad, const std::string& currency, double amount) = 0;
    virtual void onAdWillDismiss(const std::string& ad) = 0;
    virtual void onAdDidDismiss(const std::string& ad) = 0;

    virtual void onAdLoaded(const std::string& /*ad*/) {}
    virtual void onAdFailedToLoad(const std::string& /*ad*/, const std::string& /*reason*/) {}
    virtual void onAdLeftApplication(const std::string& /*ad*/) {}
};

}  // namespace eg
