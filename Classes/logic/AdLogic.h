#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libOrvSDK/core/OrvAdListener.h"
#include "libOrvSDK/core/OrvInterstitialAdListener.h"

// Decides when a player may see an interstitial or the banner, asks the SDK for them and
// hears what the host reports back. Interstitials come at most once per configured interval
// from a configured level on, never for a player who has bought anything and never while the
// rating prompt is due; the banner follows the same rules from its own level. The caller of an
// interstitial may leave a continuation: it runs exactly once, on the game thread, when the ad
// is over (true: it was shown) or at once when no ad may show (false). The host's reports
// reach this object on the game thread (the host entry points queue them).
class AdLogic : public OrvAdListener, public OrvInterstitialAdListener {
public:
    using Callback = std::function<void(bool shown)>;

    static std::shared_ptr<AdLogic> create();

    // Sets the SDK up with the platform's unit ids; without interstitial ids every ad stays
    // off.
    void init();

    bool canShowInterstitialAd() const;
    // Shows an interstitial when one may show; otherwise `callback` (may be empty) hears
    // false at once. `place` names the screen asking; the SDK is not told.
    void tryShowInterstitialAd(bool waitUntilReady, const std::string& place, Callback callback);
    // Asks the SDK for an interstitial whatever the rules say.
    void showAd(bool waitUntilReady, const std::string& place, Callback callback);

    bool canShowBannerAd() const;
    void tryShowBannerAd();
    void tryHideBannerAd();

    void updateShowAdTime();
    void resetShowAdTimer();

    bool isAdShowing() const { return m_bAdShowing; }
    int getLastAdTime() const { return m_nLastAdTime; }

    // OrvAdListener
    void OnAdFinished(const std::string& channel, int slot, int result) override;
    bool CanShowAdImmediately() override { return true; }

    // OrvInterstitialAdListener
    void onShowAdSucceeded(const std::string& flag, const std::string& unitId,
                           const std::vector<int>& unitIdsLoaded) override;
    void onShowAdFailed(const std::string& flag) override;
    void onTryLoadAd(const std::string& unitId) override;
    void onLoadAdSucceeded(const std::string& unitId, int loadTime) override;
    void onLoadAdFailed(const std::string& unitId, const std::string& reason) override;
    // An ad covers the screen: the music goes quiet until it is dismissed.
    void onPresentScreen() override;
    void onDismissScreen() override;

private:
    AdLogic() = default;

    // What every ad shares: ads are on, the player is not a buyer and no rating prompt is
    // due; `levelKey` names the configured level from which the ad may show.
    bool adsAllowedFrom(const char* levelKey) const;

    bool m_bAdsEnabled = false;
    bool m_bAdShowing = false;
    int m_nLastAdTime = 0;
    Callback m_callback;
};
