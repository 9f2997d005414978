#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "libOrvSDK/core/OrvIapProduct.h"
#include "libOrvSDK/core/OrvIapTransaction.h"

// Everything the host application reports to the game, as the functions the host calls. They
// run on the host's own threads and only forward: reports that would change game state (mute,
// ad outcomes, an ad covering the screen) become messages on the game message queue and take
// effect on the game thread during the next frame; purchase reports go to the purchase
// handler, whose listener queues them the same way. Reports that arrive before the game has
// started are logged and dropped.
namespace QXHostEntryPoints {

// ---- the game ---------------------------------------------------------------------------
void setAudioMute(bool mute);
// Every player counts as an existing user: true.
bool isExistingUser();
// The AdMob unit id the host falls back on.
std::string getAdMobUnitId();
// The TalkingData application id of the store platform (empty for an unknown platform).
std::string getTalkingDataAppId();
// Notices the game takes no action on.
void didVersionInfoGet();
void didSyncUserAccount();
void initializeDeepLink();
void addPushNotificationInstances();

// ---- interstitial ads -------------------------------------------------------------------
// Registers one of the host's ad channels; false when the controller refused it.
bool onRegisterAdChannel(const std::string& name, int weight, bool crossPromotion);
bool canShowAdImmediately();
// The host finished (or could not show) an interstitial of `channel`.
void didAdFinished(const std::string& channel, int result, int slot);
void showAdSucceeded(const std::string& flag, const std::string& unitId,
                     const std::vector<int>& unitIdsLoaded);
void showAdFailed(const std::string& flag);
void tryLoadAd(const std::string& unitId);
void loadAdSucceeded(const std::string& unitId, int loadTime);
void loadAdFailed(const std::string& unitId, const std::string& reason);
void presentScreen();
void dismissScreen();

// ---- purchases --------------------------------------------------------------------------
// The store's answer to a product request; null when the request failed.
void onReceivedProducts(const std::map<std::string, orvsdk::OrvIapProduct>* products);
void didCompleteTransactionLocally(const orvsdk::OrvIapTransaction& transaction);
void didCompleteTransactionAndVerifySucceed(const orvsdk::OrvIapTransaction& transaction);
// A null transaction reports an empty product identifier.
void didFailedTransaction(const orvsdk::OrvIapTransaction* transaction);
void cancelledTransaction(const orvsdk::OrvIapTransaction* transaction);
// Payment-channel look-ups: the game keeps no payment-channel information, so none answers.
std::optional<std::string> getPayCodeFromSku(int paymentChannel, const std::string& sku);
std::optional<std::string> getSkuFromPayCode(int paymentChannel, const std::string& payCode);
std::optional<std::string> getProductsInfo(int paymentChannel, const std::string& text);

}  // namespace QXHostEntryPoints
