#pragma once

#include <memory>
#include <string>

#include "libOrvSDK/core/OrvEventListener.h"

class ParamGameEvent;

// Reports the player's level-ups to Facebook app events, through the common library's
// Facebook bridge.
class FBTracker : public OrvEventListener {
public:
    static std::shared_ptr<FBTracker> create();
    FBTracker();
    ~FBTracker() override;

    // An app event whose parameters are the event's named integers, then its named texts (a
    // text replaces an integer of the same name), as one compact JSON object.
    void sendEvent(const std::string& name, const ParamGameEvent& event) const;

private:
    void registerEvents();
    void unRegisterEvents();
    void onLevelUp();
};
