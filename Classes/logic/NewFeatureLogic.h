#pragma once

#include <memory>

#include "libOrvSDK/core/OrvEventListener.h"

// Announces the daily challenge once, when the player first plays the level that unlocks it,
// so the feature does not go unnoticed. Whether it was shown is kept in the daily record, so
// the announcement never comes twice, not even after a restart.
class NewFeatureLogic : public OrvEventListener {
public:
    static std::shared_ptr<NewFeatureLogic> create();

    // Opens the announcement while the unlocking regular level is played, if never shown.
    void showNewFeature();

    void registerEvents();
    void unRegisterEvents();
};
