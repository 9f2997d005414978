#pragma once

#include <memory>
#include <string>

// The shop's products and what a completed purchase grants. So far only the two
// entry points of purchase reports exist, and they grant nothing: the product table, granting
// and the purchase events are still to be written.
class IAPShopLogic {
public:
    static std::shared_ptr<IAPShopLogic> create();

    // A completed purchase of the product `identifier`.
    void onBuySucc(const std::string& identifier);
    // The store confirmed the purchase of `identifier`.
    void onVerifySucc(const std::string& identifier);
};
