/*
 * Maps a store's name to the configuration keys of its ad ids, so that callers need no branches
 * per store.
 */
#include "logic/AdUnitKeys.h"

#include <map>

const AdUnitKeys* AdUnitKeys::forPlatform(const std::string& iapPlatform) {
    // Being static, the table outlives the call and the returned pointer stays valid. Names match
    // exactly, including case, so "IOS" finds nothing.
    static const std::map<std::string, AdUnitKeys> keys = {
        {"ios",
         {"admobAdFullScreenUnitIdsIos", "admobAdBannerUnitIdsIos", "admobAppIdIos",
          "admobAdRewardedVideoUnitIdIos"}},
        {"GooglePlay",
         {"admobAdFullScreenUnitIdsGP", "admobAdBannerUnitIdsGP", "admobAppIdGP",
          "admobAdRewardedVideoUnitIdGP"}},
        {"Amazon",
         {"admobAdFullScreenUnitIdsAmazon", "admobAdBannerUnitIdsAmazon", "admobAppIdAmazon",
          "admobAdRewardedVideoUnitIdAmazon"}},
    };
    const auto found = keys.find(iapPlatform);
    return found != keys.end() ? &found->second : nullptr;
}
