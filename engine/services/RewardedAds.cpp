#include "engine/services/RewardedAds.h"

namespace eg {

std::unique_ptr<RewardedAds>& RewardedAds::slot() {
    static std::unique_ptr<RewardedAds> ads;
    return ads;
}

void RewardedAds::install(std::unique_ptr<RewardedAds> ads) {
    slot() = std::move(ads);
}

RewardedAds* RewardedAds::installed() {
    return slot().get();
}

}  // namespace eg
