#pragma once

#include "libOrvSDK/core/OrvIapHandler.h"

namespace orvsdk {

// Stands in for the purchase handler when purchases are not available (no store was
// connected): requests go nowhere and a purchase only says so in the log.
class NullOrvIapHandler : public OrvIapHandler {
public:
    bool Initialize() override { return true; }
    void RequestProducts(const std::vector<std::string>& identifiers) override;
    void BuyProduct(const std::string& identifier) override;
};

}  // namespace orvsdk
