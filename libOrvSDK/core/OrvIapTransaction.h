#pragma once

#include <string>

namespace orvsdk {

// One purchase as the store reports it: its order id, the product identifier (the store's
// "sku") and the store's receipt text.
struct OrvIapTransaction {
    std::string orderId;
    std::string sku;
    std::string receipt;
};

}  // namespace orvsdk
