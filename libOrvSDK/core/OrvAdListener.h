#pragma once

// Receives the host's reports about interstitial ads. Only the interface's identity exists so
// far: the report callbacks come with the ad logic.
class OrvAdListener {
public:
    virtual ~OrvAdListener() = default;
};
