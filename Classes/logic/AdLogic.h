#pragma once

#include <functional>
#include <memory>
#include <string>

#include "libOrvSDK/core/OrvAdListener.h"

// Decides when interstitial ads show and receives the host's ad reports. So far it hears the
// outcome of an interstitial (on the game thread: the host entry point queues it) and lets
// the host show ads at once; the ad rules, the banner and the caller's continuation are
// still to be written.
class AdLogic : public OrvAdListener {
public:
    static std::shared_ptr<AdLogic> create();

    void init();

    void OnAdFinished(const std::string& channel, int slot, int result) override;
    bool CanShowAdImmediately() override { return true; }

    // Shows an interstitial at `slot` for the screen `from` when the ad rules allow, then runs
    // `done` (may be empty). The ad rules are not written yet: no interstitial shows, and
    // `done` runs at once.
    void tryShowInterstitialAd(int slot, const std::string& from, std::function<void()> done);

    // The banner under the puzzle. The banner rules are not written yet: both leave the
    // banner alone.
    void tryShowBannerAd();
    void tryHideBannerAd();
};
