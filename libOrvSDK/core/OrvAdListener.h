#pragma once

#include <string>

// Receives the outcome of every interstitial the game asked for, so the game's continuation
// always runs. Result 0: the ad was shown; any other value: it was not (2: no ad channel).
class OrvAdListener {
public:
    virtual ~OrvAdListener() = default;
    virtual void OnAdFinished(const std::string& channel, int slot, int result) = 0;
    // Whether the host may show an ad the moment it is loaded.
    virtual bool CanShowAdImmediately() = 0;
};
