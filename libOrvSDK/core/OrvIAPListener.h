#pragma once

#include <map>
#include <string>

#include "libOrvSDK/core/OrvIapProduct.h"

namespace orvsdk {

// Receives the store's reports about products and purchases. The host calls these on its own
// threads, so an implementation must not touch game state directly.
class OrvIAPListener {
public:
    virtual ~OrvIAPListener() = default;
    // The products the store knows, by identifier.
    virtual void onReceivedProducts(const std::map<std::string, OrvIapProduct>& products) = 0;
    virtual void onIAPError(const std::string& text) = 0;
    virtual void onIAPCancelled(const std::string& identifier) = 0;
    // The store's confirming report of a purchase completed earlier.
    virtual void onIAPSuccess(const std::string& orderId, const std::string& identifier,
                              const std::string& text) = 0;
    // The store completed a purchase on the device.
    virtual void onIAPLocalFinished(const std::string& orderId, const std::string& identifier) = 0;
    virtual void onIAPFailed(const std::string& identifier) = 0;
    // A purchase flow starts and ends (for a waiting indicator).
    virtual void onIAPTransactionRaiseOn() = 0;
    virtual void onIAPTransactionRaiseOff() = 0;
};

}  // namespace orvsdk
