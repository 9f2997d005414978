#pragma once

#include <memory>

#include "libOrvSDK/core/OrvEventListener.h"

// Opens the limited-time beginner and sale offers. Not written yet: it listens to nothing
// and opens no offer.
class OfferLogic : public OrvEventListener {
public:
    static std::shared_ptr<OfferLogic> create();

    void registerEvents();
    void unRegisterEvents();
};
