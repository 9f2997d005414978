#pragma once

#include <string>

// The client configuration keys that hold the ad network's ids for one store: each store's
// build has its own interstitial, banner and rewarded-video units.
struct AdUnitKeys {
    const char* interstitialIds;
    const char* bannerIds;
    const char* rewardedVideoAppId;
    const char* rewardedVideoUnitId;

    // The keys of the store named `iapPlatform` ("ios", "GooglePlay", "Amazon"); null for any
    // other store, which has no ads.
    static const AdUnitKeys* forPlatform(const std::string& iapPlatform);
};
