#include "logic/IAPShopLogic.h"

std::shared_ptr<IAPShopLogic> IAPShopLogic::create() {
    return std::make_shared<IAPShopLogic>();
}

void IAPShopLogic::onBuySucc(const std::string&) {}

void IAPShopLogic::onVerifySucc(const std::string&) {}
