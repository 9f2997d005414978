#pragma once

#include <string>
#include <vector>

#include "engine/services/RewardedAds.h"
#include "engine/services/RewardedAdsListener.h"

namespace testsupport {

// A rewarded-video plug-in that does only what a test tells it: it notes every request, has a
// video ready when told, and sends the reports a network would at once, on the test's thread.
class FakeRewardedAds : public eg::RewardedAds {
public:
    std::vector<std::string> calls;
    bool ready = false;
    eg::RewardedAdsListener* listener = nullptr;

    void init(const std::string& appId) override { calls.push_back("init " + appId); }
    void setListener(eg::RewardedAdsListener* l) override { listener = l; }
    void load(const std::string& ad) override { calls.push_back("load " + ad); }
    bool isReady(const std::string&) const override { return ready; }
    void show(const std::string& ad) override {
        calls.push_back("show " + ad);
        ready = false;
    }

    // The video `ad` plays: presented, then (when `toTheEnd`) rewarded, then both dismiss
    // reports.
    void play(const std::string& ad, bool toTheEnd) const {
        listener->onAdWillPresent(ad);
        if (toTheEnd) {
            listener->onAdReward(ad, "coins", 1.0);
        }
        listener->onAdWillDismiss(ad);
        listener->onAdDidDismiss(ad);
    }
};

}  // namespace testsupport
