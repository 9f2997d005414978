#include "engine/services/RewardedAds.h"

#include "engine/core/Context.h"

namespace eg {

namespace {

// The installed plug-in, kept in the current engine context.
struct AdsSlot {
    std::unique_ptr<RewardedAds> ads;
};

}  // namespace

std::unique_ptr<RewardedAds>& RewardedAds::slot() {
    return Context::current().get<AdsSlot>().ads;
}

void RewardedAds::install(std::unique_ptr<RewardedAds> ads) {
    slot() = std::move(ads);
}

RewardedAds* RewardedAds::installed() {
    return slot().get();
}

}  // namespace eg
