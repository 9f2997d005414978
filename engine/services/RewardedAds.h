#pragma once

#include <memory>
#include <string>

namespace eg {

class RewardedAdsListener;

// The rewarded-video ad plug-in as the game sees it: initialise once, give it one listener,
// keep an ad loaded, ask whether it is ready, show it. Ads are named ("Rewarded"). The host
// installs the implementation at start (a network SDK on a phone, the simulated network on
// the desktop and in tests); reports always reach the listener on the main thread.
class RewardedAds {
public:
    virtual ~RewardedAds() = default;

    virtual void init(const std::string& appId) = 0;
    // The listener must outlive the plug-in's reports; nullptr stops them.
    virtual void setListener(RewardedAdsListener* listener) = 0;
    virtual void load(const std::string& ad) = 0;
    virtual bool isReady(const std::string& ad) const = 0;
    virtual void show(const std::string& ad) = 0;

    // The engine context's plug-in; nullptr until the host installs one.
    static void install(std::unique_ptr<RewardedAds> ads);
    static RewardedAds* installed();

private:
    static std::unique_ptr<RewardedAds>& slot();
};

}  // namespace eg
