/*
 * Gates interstitial and banner ads, passes requests to the SDK and hands the outcome back to
 * whoever asked. init must find the store's keys and interstitial ids first, since m_bAdsEnabled
 * otherwise stays false and both can-show tests fail. A request marks an ad as showing and stores
 * its continuation; OnAdFinished clears both, restarts the interval when the ad was shown, and
 * queues the continuation. The present and dismiss events mute and restore the music, while the
 * other interstitial events are only logged.
 */
#include "logic/AdLogic.h"

#include <sstream>

#include "Platform/QXPlatformUtil.h"
#include "audio/QXAudioManager.h"
#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "base/QXClock.h"
#include "base/QXCustomMessage.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "logic/AdUnitKeys.h"
#include "logic/LogicManager.h"
#include "logic/RateLogic.h"
#include "store/ClientStoreData.h"
#include "store/SettingData.h"
#include "store/UserData.h"
#include "table/ClientConfig.h"
#include "table/GameConfig.h"

namespace {

const Logger& logger() {
    static const Logger instance("AdLogic");
    return instance;
}

std::shared_ptr<UserData> user() {
    return GameRuntime::GetInstance()->getClientStoreData()->getUserData();
}

bool isMusicOn() {
    return GameRuntime::GetInstance()->getClientStoreData()->getSettingData()->isMusic();
}

bool isRateDue() {
    return GameRuntime::GetInstance()->getLogicManager()->getRateLogic()->isNeedToShowRate();
}

// "[1,0,1]"
std::string bracketedList(const std::vector<int>& values) {
    std::ostringstream text;
    text << '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        text << (i == 0 ? "" : ",") << values[i];
    }
    text << ']';
    return text.str();
}

}  // namespace

std::shared_ptr<AdLogic> AdLogic::create() {
    return std::shared_ptr<AdLogic>(new AdLogic());
}

void AdLogic::init() {
    const AdUnitKeys* keys = AdUnitKeys::forPlatform(QXPlatformUtil::GetIapPlatform());
    if (keys == nullptr) {
        logger().info("no ad units for this store; ads stay off");
        return;
    }
    std::shared_ptr<TableConfig> config = ClientConfig::getInstacne();
    const std::vector<std::string> interstitialIds = config->getStringVec(keys->interstitialIds);
    const std::vector<std::string> bannerIds = config->getStringVec(keys->bannerIds);
    const int floorMode = config->getInt("admobFloorMode");
    if (interstitialIds.empty()) {
        logger().info("no interstitial units configured; ads stay off");
        return;
    }
    OrvSDKUtil* sdk = OrvSDKUtil::getInstance();
    sdk->SetEnableAD(true);
    // Registered before initAdMob and PrepareAD, so that events raised while those run can already
    // reach this object. Passing this shares no ownership, so the object has to outlive the SDK's
    // use of it.
    sdk->SetInterstitialAdListener(this);
    sdk->initAdMob(floorMode, interstitialIds, bannerIds);
    sdk->PrepareAD();
    m_bAdsEnabled = true;
}

bool AdLogic::adsAllowedFrom(const char* levelKey) const {
    // The enabled flag is tested first, so while ads are off the user, configuration and rating
    // lookups are skipped.
    return m_bAdsEnabled && user()->getLevel() >= GameConfig::getInstacne()->getInt(levelKey) &&
           !user()->isBought() && !isRateDue();
}

bool AdLogic::canShowInterstitialAd() const {
    const int interval = GameConfig::getInstacne()->getInt("adInterval");
    // With an interval of 60 and the last ad at 1000, a request at 1059 is refused and one at 1060
    // passes, provided no other ad is still showing.
    return adsAllowedFrom("adLevel") &&
           static_cast<long long>(QXClock::now()) - m_nLastAdTime >= interval && !m_bAdShowing;
}

void AdLogic::tryShowInterstitialAd(bool waitUntilReady, const std::string& place,
                                    Callback callback) {
    if (canShowInterstitialAd()) {
        showAd(waitUntilReady, place, std::move(callback));
    } else if (callback) {
        // This answer comes inside the request itself, unlike the queued one from OnAdFinished, so
        // the caller must be ready for it before this method returns.
        callback(false);
    }
}

void AdLogic::showAd(bool waitUntilReady, const std::string&, Callback callback) {
    // Flag and continuation are set before the SDK is called because it can report the result from
    // within the request. Set afterwards, the flag would stay true with its report already past,
    // and canShowInterstitialAd would go on refusing.
    m_bAdShowing = true;
    // There is room for one continuation, so requests must not overlap; tryShowInterstitialAd
    // ensures this through the m_bAdShowing test.
    m_callback = std::move(callback);
    OrvSDKUtil* sdk = OrvSDKUtil::getInstance();
    if (waitUntilReady) {
        sdk->ShowADWhenReady(0, "");
    } else {
        sdk->ShowAD(0, "");
    }
}

bool AdLogic::canShowBannerAd() const {
    return adsAllowedFrom("bannerAdLevel");
}

void AdLogic::tryShowBannerAd() {
    if (canShowBannerAd()) {
        OrvSDKUtil::getInstance()->ShowBannerAdByAdmob(false, true);
    }
}

void AdLogic::tryHideBannerAd() {
    // No rule is checked here, so a banner can still be taken down after the player has stopped
    // qualifying for one, for example by buying something.
    OrvSDKUtil::getInstance()->HideBannerAdByAdmob();
}

void AdLogic::updateShowAdTime() {
    m_nLastAdTime = QXClock::now();
}

void AdLogic::resetShowAdTimer() {
    // With 0 the elapsed time becomes the whole clock value, so an ordinary interval no longer
    // holds back the next interstitial.
    m_nLastAdTime = 0;
}

// The continuation runs from the message queue, never inside this call: the SDK reports a
// missing channel from within the request itself, and the caller must not be re-entered.
void AdLogic::OnAdFinished(const std::string&, int, int result) {
    logger().info("!!Ad result : %d", result);
    // An ad that was not shown leaves the interval alone, so it does not delay the next attempt.
    if (result == OrvSDKUtil::kResultShown) {
        updateShowAdTime();
    }
    // Cleared whatever the result, or one failed ad would block all later ones asked for through
    // tryShowInterstitialAd.
    m_bAdShowing = false;
    if (m_callback) {
        const bool shown = result == OrvSDKUtil::kResultShown;
        GameRuntime::GetInstance()->getGameMessages().AddMessage(std::make_shared<QXCustomMessage>(
            [callback = std::move(m_callback), shown] { callback(shown); }));
    }
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly; a
    // later report then finds nothing to run a second time.
    m_callback = nullptr;
}

void AdLogic::onShowAdSucceeded(const std::string& flag, const std::string& unitId,
                                const std::vector<int>& unitIdsLoaded) {
    logger().info(
        "appAdEvent: onShowAdSucceeded(flag: %s, admobUnitId: %s, unitIdsLoaded: %s) is called.",
        flag.c_str(), unitId.c_str(), bracketedList(unitIdsLoaded).c_str());
}

void AdLogic::onShowAdFailed(const std::string& flag) {
    logger().info("appAdEvent: onShowAdFailed(flag: %s) is called.", flag.c_str());
}

void AdLogic::onTryLoadAd(const std::string& unitId) {
    logger().info("appAdEvent: onTryLoadAd(%s) is called.", unitId.c_str());
}

void AdLogic::onLoadAdSucceeded(const std::string& unitId, int loadTime) {
    logger().info("appAdEvent: onLoadAdSucceeded(admobUnitId: %s, loadTime: %d) is called.",
                  unitId.c_str(), loadTime);
}

void AdLogic::onLoadAdFailed(const std::string& unitId, const std::string& reason) {
    logger().info("appAdEvent: onLoadAdFailed(admobUnitId: %s, reason: %s) is called.",
                  unitId.c_str(), reason.c_str());
}

void AdLogic::onPresentScreen() {
    // With music switched off in the settings, the volume is left untouched.
    if (isMusicOn()) {
        QXAudioManager::setMusicVolume(0.0f);
    }
}

void AdLogic::onDismissScreen() {
    if (isMusicOn()) {
        QXAudioManager::setMusicVolume(1.0f);
    }
}
