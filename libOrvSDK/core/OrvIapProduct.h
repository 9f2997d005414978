#pragma once

#include <string>

namespace orvsdk {

// A product as the store describes it, in the store's own texts.
struct OrvIapProduct {
    std::string price;
    std::string title;
    std::string description;
};

}  // namespace orvsdk
