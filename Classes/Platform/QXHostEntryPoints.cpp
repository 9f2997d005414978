/*
 * Turns the host's calls into work for the game, by different routes. Reports on muting and on ad
 * outcomes are wrapped in a closure by postToGame and run later from the runtime's message queue;
 * the interstitial ones add a listener look-up through postToInterstitialListener. Purchase
 * reports go straight to the SDK's purchase handler on the calling thread, and queries are
 * answered there too. The SDK's listener is the shared sign that the game has started: while it is
 * unset, postToGame drops what it is given.
 */
#include "Platform/QXHostEntryPoints.h"

#include <functional>
#include <memory>

#include "audio/QXAudioManager.h"
#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "base/QXCustomMessage.h"
#include "libOrvSDK/core/OrvAdListener.h"
#include "libOrvSDK/core/OrvIapHandler.h"
#include "libOrvSDK/core/OrvInterstitialAdListener.h"
#include "libOrvSDK/core/OrvLog.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "track/TalkingDataTracker.h"

namespace {

const Logger& logger() {
    static const Logger instance("QXHostEntryPoints");
    return instance;
}

// The runtime is the SDK's listener from its first moment, so a set listener means the game
// has started and its message queue exists.
bool gameStarted() {
    return OrvSDKUtil::getInstance()->GetListener() != nullptr;
}

// `work` runs after this function has returned, so it must own whatever it uses; the callers
// capture their strings and vectors by copy for that reason. The start check comes before the
// queue is touched, and a report that comes too early is not kept for later.
void postToGame(const char* report, std::function<void()> work) {
    if (!gameStarted()) {
        logger().warn("%s arrived before the game started; it is dropped", report);
        return;
    }
    GameRuntime::GetInstance()->getGameMessages().AddMessage(
        std::make_shared<QXCustomMessage>(std::move(work)));
}

// Runs `call` on the interstitial listener on the game thread, when there is one by then.
void postToInterstitialListener(const char* report,
                                std::function<void(OrvInterstitialAdListener&)> call) {
    // `call` is moved into the closure because the parameter itself is gone by the time the queue
    // runs the message.
    postToGame(report, [call = std::move(call)] {
        // Looked up when the message runs, not when it is posted, so a listener set or removed in
        // between is respected. Without one the report ends here with no log line, unlike a report
        // that postToGame drops.
        if (OrvInterstitialAdListener* l = OrvSDKUtil::getInstance()->GetInterstitialAdListener()) {
            call(*l);
        }
    });
}

// Needs a purchase handler to be set before the host's first purchase report: the pointer is
// dereferenced as it is, and gameStarted() is not consulted on this route.
orvsdk::OrvIapHandler& iapHandler() {
    return *OrvSDKUtil::getInstance()->GetIAPHandler();
}

// Shared answer of the payment-channel look-ups. Callers pass __func__, so the log line names the
// look-up that was asked; the result is an empty optional whatever the channel.
std::optional<std::string> noPaymentChannelInfo(const char* function, int paymentChannel) {
    OrvLog(1, "%s, payment channel %d gets product info", function, paymentChannel);
    return std::nullopt;
}

}  // namespace

// Affects the music only: SetMute sets a flag that applyVolumes turns into music volume 0, while
// the effect volume stays as it was.
void QXHostEntryPoints::setAudioMute(bool mute) {
    postToGame("setAudioMute", [mute] { QXAudioManager::SetMute(mute); });
}

bool QXHostEntryPoints::isExistingUser() {
    logger().info("Java_com_qx_game_GameCommon_IsExistingUser: %s", "true");
    return true;
}

std::string QXHostEntryPoints::getAdMobUnitId() {
    return "DEFAULT_ADMOB_UNIT_ID";
}

std::string QXHostEntryPoints::getTalkingDataAppId() {
    return TalkingDataTracker::getTalkingDataId();
}

void QXHostEntryPoints::didVersionInfoGet() {}

void QXHostEntryPoints::didSyncUserAccount() {}

void QXHostEntryPoints::initializeDeepLink() {}

void QXHostEntryPoints::addPushNotificationInstances() {}

// Runs at once on the calling thread instead of through the queue, because the controller's answer
// is the return value.
bool QXHostEntryPoints::onRegisterAdChannel(const std::string& name, int weight,
                                            bool crossPromotion) {
    return OrvSDKUtil::getInstance()->GetAdController().RegisterAdChannel(name, weight,
                                                                          crossPromotion);
}

// The host needs the answer at once, so the listener is asked on the calling thread. The test
// stops at a null listener, which makes the answer false.
bool QXHostEntryPoints::canShowAdImmediately() {
    OrvAdListener* listener = OrvSDKUtil::getInstance()->GetAdListener();
    return listener != nullptr && listener->CanShowAdImmediately();
}

void QXHostEntryPoints::didAdFinished(const std::string& channel, int result, int slot) {
    OrvLog(1, "Ad finished from channel: %s with result: %d and flag: %d", channel.c_str(), result,
           slot);
    postToGame("didAdFinished", [channel, result, slot] {
        if (OrvAdListener* listener = OrvSDKUtil::getInstance()->GetAdListener()) {
            // The listener takes the slot before the result, the reverse of this function's
            // parameters. Both are ints, so the compiler would not notice if they were swapped.
            listener->OnAdFinished(channel, slot, result);
        }
    });
}

void QXHostEntryPoints::showAdSucceeded(const std::string& flag, const std::string& unitId,
                                        const std::vector<int>& unitIdsLoaded) {
    // The copying capture keeps the two strings and the vector alive inside the message after the
    // caller's own are gone; the other interstitial reports with parameters do the same.
    postToInterstitialListener("showAdSucceeded", [=](OrvInterstitialAdListener& l) {
        l.onShowAdSucceeded(flag, unitId, unitIdsLoaded);
    });
}

void QXHostEntryPoints::showAdFailed(const std::string& flag) {
    postToInterstitialListener("showAdFailed",
                               [=](OrvInterstitialAdListener& l) { l.onShowAdFailed(flag); });
}

void QXHostEntryPoints::tryLoadAd(const std::string& unitId) {
    postToInterstitialListener("tryLoadAd",
                               [=](OrvInterstitialAdListener& l) { l.onTryLoadAd(unitId); });
}

void QXHostEntryPoints::loadAdSucceeded(const std::string& unitId, int loadTime) {
    postToInterstitialListener("loadAdSucceeded", [=](OrvInterstitialAdListener& l) {
        l.onLoadAdSucceeded(unitId, loadTime);
    });
}

void QXHostEntryPoints::loadAdFailed(const std::string& unitId, const std::string& reason) {
    postToInterstitialListener(
        "loadAdFailed", [=](OrvInterstitialAdListener& l) { l.onLoadAdFailed(unitId, reason); });
}

void QXHostEntryPoints::presentScreen() {
    postToInterstitialListener("presentScreen",
                               [](OrvInterstitialAdListener& l) { l.onPresentScreen(); });
}

void QXHostEntryPoints::dismissScreen() {
    postToInterstitialListener("dismissScreen",
                               [](OrvInterstitialAdListener& l) { l.onDismissScreen(); });
}

// The handler is called before this function returns, and the pointer is handed on as it came,
// null included.
void QXHostEntryPoints::onReceivedProducts(
    const std::map<std::string, orvsdk::OrvIapProduct>* products) {
    iapHandler().OnReceivedProducts(products);
}

void QXHostEntryPoints::didCompleteTransactionLocally(
    const orvsdk::OrvIapTransaction& transaction) {
    iapHandler().OnTransactionCompletedLocally(transaction);
}

void QXHostEntryPoints::didCompleteTransactionAndVerifySucceed(
    const orvsdk::OrvIapTransaction& transaction) {
    iapHandler().OnTransactionVerified(transaction);
}

// Takes a pointer, unlike the completion reports, so that a failure can be reported without a
// transaction.
void QXHostEntryPoints::didFailedTransaction(const orvsdk::OrvIapTransaction* transaction) {
    iapHandler().OnTransactionFailed(transaction);
}

void QXHostEntryPoints::cancelledTransaction(const orvsdk::OrvIapTransaction* transaction) {
    iapHandler().OnTransactionCancelled(transaction);
}

std::optional<std::string> QXHostEntryPoints::getPayCodeFromSku(int paymentChannel,
                                                                const std::string&) {
    return noPaymentChannelInfo(__func__, paymentChannel);
}

std::optional<std::string> QXHostEntryPoints::getSkuFromPayCode(int paymentChannel,
                                                                const std::string&) {
    return noPaymentChannelInfo(__func__, paymentChannel);
}

std::optional<std::string> QXHostEntryPoints::getProductsInfo(int paymentChannel,
                                                              const std::string&) {
    return noPaymentChannelInfo(__func__, paymentChannel);
}
