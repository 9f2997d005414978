#pragma once

#include <string>

namespace orvsdk {

// Receives the store's reports about purchases. The host calls these on its own threads.
class OrvIAPListener {
public:
    virtual ~OrvIAPListener() = default;
    virtual void onIAPLocalFinished(const std::string& orderId, const std::string& identifier) = 0;
    virtual void onIAPSuccess(const std::string& orderId, const std::string& identifier,
                              const std::string& text) = 0;
    virtual void onIAPFailed(const std::string& identifier) = 0;
    virtual void onIAPCancelled(const std::string& identifier) = 0;
    virtual void onIAPError(const std::string& text) = 0;
};

}  // namespace orvsdk
