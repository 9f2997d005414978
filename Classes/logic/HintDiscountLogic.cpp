/*
 * Chooses between two configured hint prices by setting a stored start time against the clock.
 * discount() writes the start, getDiscountLeftTime() derives the remaining seconds from it, and
 * isInDiscount() and getPrice() build on that number, so the price can change between two calls
 * merely because time passes.
 */
#include "logic/HintDiscountLogic.h"

#include <algorithm>
#include <cstdint>

#include "base/GameRuntime.h"
#include "base/TimeHelper.h"
#include "store/ClientStoreData.h"
#include "store/ExtraData.h"
#include "table/GameConfig.h"

std::shared_ptr<HintDiscountLogic> HintDiscountLogic::create() {
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<HintDiscountLogic>(new HintDiscountLogic());
}

void HintDiscountLogic::discount() {
    GameRuntime::GetInstance()->getClientStoreData()->getExtraData()->setHintDiscountBeginTime(
        QXGetCurrentSeconds());
}

int HintDiscountLogic::getOriginPrice() const {
    return GameConfig::getInstacne()->getInt("hintCash");
}

int HintDiscountLogic::getDiscountPrice() const {
    return GameConfig::getInstacne()->getInt("hintDiscountCash");
}

int HintDiscountLogic::getDiscountLeftTime() const {
    const int duration = GameConfig::getInstacne()->getInt("hintDiscountDuration");
    const int beginTime = GameRuntime::GetInstance()
                              ->getClientStoreData()
                              ->getExtraData()
                              ->getHintDiscountBeginTime();
    // In 64 bits, so that no configured duration can wrap the result round.
    const long long left = static_cast<long long>(duration) + beginTime - QXGetCurrentSeconds();
    // With a duration of 3600, a start 100 seconds ago leaves 3500 and a start 4000 seconds ago
    // leaves -400. The clamp keeps the sign, which isInDiscount() relies on.
    return static_cast<int>(std::clamp<long long>(left, INT32_MIN, INT32_MAX));
}

bool HintDiscountLogic::isInDiscount() const {
    return getDiscountLeftTime() >= 0;
}

int HintDiscountLogic::getPrice() const {
    return isInDiscount() ? getDiscountPrice() : getOriginPrice();
}
