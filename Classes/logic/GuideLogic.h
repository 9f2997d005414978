#pragma once

#include <memory>

#include "libOrvSDK/core/OrvEventListener.h"

// Shows the tutorial guides at their levels. Not written yet: it listens to nothing and
// shows no guide.
class GuideLogic : public OrvEventListener {
public:
    static std::shared_ptr<GuideLogic> create();

    void init();
    void registerEvents();
    void unRegisterEvents();
};
