/*
 * Connects the engine's rewarded-video plug-in to one game listener. After init() the plug-in
 * reports to AdMobListener, which filters by ad name and calls videoBegin(), reward() and
 * videoEnd(); these keep two flags, one for a running video and one for a reward still to be paid.
 * update() drives the reloading and has to be called regularly with the elapsed seconds. The game
 * listener is held as a plain pointer, so it must outlive its use here.
 */
#include "system/PluginAdSystem.h"

#include "base/FatalAssert.h"
#include "base/Logger.h"
#include "engine/services/RewardedAds.h"
#include "engine/services/RewardedAdsListener.h"
#include "system/PluginRewardedVideoListener.h"

namespace {

const Logger& logger() {
    static const Logger instance("PluginAdSystem");
    return instance;
}

eg::RewardedAds* plugin() {
    return eg::RewardedAds::installed();
}

}  // namespace

// Hears the plug-in and passes on the reports about the rewarded video; reports about any
// other ad are only logged.
class PluginAdSystem::AdMobListener : public eg::RewardedAdsListener {
public:
    explicit AdMobListener(PluginAdSystem& owner) : owner_(owner) {}

    void onAdWillPresent(const std::string& ad) override {
        if (isRewarded(ad, __func__)) {
            owner_.videoBegin();
        }
    }
    void onAdReward(const std::string& ad, const std::string& currency, double amount) override {
        // Logged before the filter, so the reward's currency and amount appear in the log for
        // other ads too; neither value is passed on to the game.
        logger().info("%s name=%s currency=%s amount=%lf", __func__, ad.c_str(), currency.c_str(),
                      amount);
        if (isRewarded(ad, __func__)) {
            owner_.reward();
        }
    }
    void onAdWillDismiss(const std::string& ad) override {
        if (isRewarded(ad, __func__)) {
            owner_.videoEnd();
        }
    }
    void onAdDidDismiss(const std::string& ad) override {
        if (isRewarded(ad, __func__)) {
            owner_.videoEnd();
        }
    }
    void onAdLoaded(const std::string& ad) override { logger().info("%s loaded", ad.c_str()); }
    void onAdFailedToLoad(const std::string& ad, const std::string& reason) override {
        logger().info("%s failed to load: %s", ad.c_str(), reason.c_str());
    }

private:
    static bool isRewarded(const std::string& ad, const char* report) {
        if (ad == kRewardedAd) {
            return true;
        }
        logger().info("%s for another ad (%s)", report, ad.c_str());
        return false;
    }

    PluginAdSystem& owner_;
};

std::shared_ptr<PluginAdSystem> PluginAdSystem::create() {
    return std::shared_ptr<PluginAdSystem>(new PluginAdSystem());
}

PluginAdSystem::PluginAdSystem() = default;
// Defined here, where AdMobListener is a complete type: the unique_ptr member cannot delete a type
// that the header only declares.
PluginAdSystem::~PluginAdSystem() = default;

void PluginAdSystem::setListener(PluginRewardedVideoListener* listener) {
    QX_ASSERT(m_pListener == nullptr, "m_pListener has been set");
    m_pListener = listener;
}

void PluginAdSystem::init(const std::string& appId) {
    eg::RewardedAds* ads = plugin();
    if (ads == nullptr) {
        logger().warn("no rewarded-video plug-in; videos stay off");
        return;
    }
    // Created only when a plug-in exists, so a non-null pointer also marks a successful start for
    // the methods below. This object keeps ownership; the plug-in gets a bare pointer.
    m_pAdMobListener = std::make_unique<AdMobListener>(*this);
    ads->init(appId);
    ads->setListener(m_pAdMobListener.get());
}

bool PluginAdSystem::isRewardedVideoReady() const {
    return m_pAdMobListener != nullptr && plugin() != nullptr && plugin()->isReady(kRewardedAd);
}

void PluginAdSystem::showRewardedVideo() {
    if (m_pAdMobListener != nullptr && plugin() != nullptr) {
        plugin()->show(kRewardedAd);
    }
}

void PluginAdSystem::reloadRewardedVideoAd() {
    // While a load is still under way the video is not ready, so the next check asks the plug-in
    // again.
    if (m_pAdMobListener != nullptr && plugin() != nullptr && !isRewardedVideoReady() &&
        !m_bVideoPlaying) {
        plugin()->load(kRewardedAd);
    }
}

void PluginAdSystem::update(float dt) {
    m_fReloadTimer += dt;
    // The remainder is carried over to keep the pace: from a timer at 0, a dt of 12 seconds runs
    // two checks and leaves 2 seconds on the timer.
    while (m_fReloadTimer >= kReloadInterval) {
        m_fReloadTimer -= kReloadInterval;
        reloadRewardedVideoAd();
    }
}

void PluginAdSystem::videoBegin() {
    m_bVideoPlaying = true;
    if (m_pListener != nullptr) {
        m_pListener->onVideoBegin();
    }
}

void PluginAdSystem::reward() {
    // Only noted here; videoEnd() pays it. If this report falls between the two dismiss reports,
    // the second of them pays.
    m_bRewardPending = true;
}

// Both dismiss reports come; the second finds nothing left to do.
void PluginAdSystem::videoEnd() {
    const bool wasPlaying = m_bVideoPlaying;
    m_bVideoPlaying = false;
    if (wasPlaying && m_pListener != nullptr) {
        m_pListener->onVideoEnd();
    }
    if (m_bRewardPending) {
        // Cleared before the callback, so a second dismiss report, or one raised from inside
        // onRewarded(), cannot pay the same reward twice.
        m_bRewardPending = false;
        if (m_pListener != nullptr) {
            m_pListener->onRewarded();
        }
    }
}
