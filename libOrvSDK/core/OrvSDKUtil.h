#pragma once

class OrvGameOptions;
class OrvSDKUtilListener;

// The maker's SDK facade between the game and the host application. So far it only keeps
// the game's listener and options; the host calls (package info, ads, purchases) are not
// written yet, so preparing ads does nothing.
class OrvSDKUtil {
public:
    static OrvSDKUtil* getInstance();

    // Keeps the listener and the options it creates; a null listener does nothing.
    void Init(OrvSDKUtilListener* listener);
    // Asks the host to start loading an interstitial.
    void PrepareAD();

    OrvSDKUtilListener* GetListener() const { return listener_; }

private:
    OrvSDKUtil() = default;

    OrvSDKUtilListener* listener_ = nullptr;
    OrvGameOptions* gameOptions_ = nullptr;
};
