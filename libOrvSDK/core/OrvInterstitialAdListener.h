#pragma once

#include <string>
#include <vector>

// The host's detailed reports about loading and presenting interstitials: the game logs most
// of them and quiets its music while an ad covers the screen.
class OrvInterstitialAdListener {
public:
    virtual ~OrvInterstitialAdListener() = default;
    virtual void onShowAdSucceeded(const std::string& flag, const std::string& unitId,
                                   const std::vector<int>& unitIdsLoaded) = 0;
    virtual void onShowAdFailed(const std::string& flag) = 0;
    virtual void onTryLoadAd(const std::string& unitId) = 0;
    virtual void onLoadAdSucceeded(const std::string& unitId, int loadTime) = 0;
    virtual void onLoadAdFailed(const std::string& unitId, const std::string& reason) = 0;
    virtual void onPresentScreen() = 0;
    virtual void onDismissScreen() = 0;
};
