/*
 * Overrides both requests so that neither reaches the host, and no report to the purchase listener
 * follows from them.
 */
#include "libOrvSDK/core/NullOrvIapHandler.h"

#include "libOrvSDK/core/OrvLog.h"

namespace orvsdk {

void NullOrvIapHandler::RequestProducts(const std::vector<std::string>&) {}

void NullOrvIapHandler::BuyProduct(const std::string&) {
    OrvLog(2,
           "This is NullOrvIapHandler::BuyProduct. You should define _ORV_IAP_ENABLED_ in the "
           "product environment");
}

}  // namespace orvsdk
