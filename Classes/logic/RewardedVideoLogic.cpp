/*
 * Takes a rewarded video from plug-in to payment. After init registers this object as listener, a
 * finished video arrives in onRewarded, which draws a reward into the two pending members and
 * opens the dialog; claim then pays it. The day's count and its time stamp live in the player's
 * records and are brought up to date before they are read for the limit or raised. The count rises
 * at the claim, not when the video ends.
 */
#include "logic/RewardedVideoLogic.h"

#include <algorithm>

#include "Platform/QXPlatformUtil.h"
#include "audio/QXAudioManager.h"
#include "base/FatalAssert.h"
#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "base/ParamGameEvent.h"
#include "base/QXClock.h"
#include "base/RandomHelper.h"
#include "base/TimeHelper.h"
#include "logic/AdUnitKeys.h"
#include "store/ClientStoreData.h"
#include "store/ExtraData.h"
#include "store/UserData.h"
#include "system/PluginAdSystem.h"
#include "table/ClientConfig.h"
#include "table/GameConfig.h"
#include "view/common/ViewManager.h"

namespace {

const Logger& logger() {
    static const Logger instance("RewardedVideoLogic");
    return instance;
}

std::shared_ptr<UserData> user() {
    return GameRuntime::GetInstance()->getClientStoreData()->getUserData();
}

std::shared_ptr<ExtraData> extra() {
    return GameRuntime::GetInstance()->getClientStoreData()->getExtraData();
}

std::shared_ptr<PluginAdSystem> plugin() {
    return GameRuntime::GetInstance()->getPluginAdSystem();
}

}  // namespace

std::shared_ptr<RewardedVideoLogic> RewardedVideoLogic::create() {
    return std::shared_ptr<RewardedVideoLogic>(new RewardedVideoLogic());
}

void RewardedVideoLogic::init() {
    const AdUnitKeys* keys = AdUnitKeys::forPlatform(QXPlatformUtil::GetIapPlatform());
    if (keys == nullptr) {
        logger().info("no rewarded-video app for this store; videos stay off");
        return;
    }
    std::shared_ptr<TableConfig> config = ClientConfig::getInstacne();
    const std::string appId = config->getString(keys->rewardedVideoAppId);
    // The unit belongs to the plug-in's own set-up and is not passed on.
    logger().debug("rewarded-video unit %s", config->getString(keys->rewardedVideoUnitId).c_str());
    if (appId.empty()) {
        logger().info("no rewarded-video app id configured; videos stay off");
        return;
    }
    // The listener is set before init, so a callback during start-up already finds it. The plug-in
    // gets a plain pointer, so this object must live as long as the plug-in may call it.
    plugin()->setListener(this);
    plugin()->init(appId);
}

int RewardedVideoLogic::getShowCountByLevel(int level) const {
    const std::map<int, int> counts =
        GameConfig::getInstacne()->getIntIntMap("rewardedVideoLevelCountMap");
    QX_ASSERT(!counts.empty(), "rewardedVideoLevelCountMap should have more than 1 item");
    int count = 0;
    // The map runs in ascending order of level, so the last step not above the level wins. With
    // steps 1 to 3 videos and 10 to 5 videos, level 9 gets 3, level 12 gets 5 and level 0 gets 0.
    for (const auto& [fromLevel, perDay] : counts) {
        if (fromLevel > level) {
            break;
        }
        count = perDay;
    }
    return count;
}

void RewardedVideoLogic::updateTodayWatchedData() {
    const int now = QXClock::now();
    if (GetLocalTimeDiffDay(extra()->getVideoRewardTime(), now) != 0) {
        // Written only when the day changes, so it holds the time of the day's first check, not of
        // the last video.
        extra()->setVideoRewardTime(now);
        extra()->setVideoRewardCount(0);
    }
}

int RewardedVideoLogic::getTodayWatchedCount() {
    updateTodayWatchedData();
    return extra()->getVideoRewardCount();
}

void RewardedVideoLogic::addTodayWatchedCount() {
    // Needed before the count is raised: a reward claimed after midnight then counts as the first
    // of the new day instead of adding to yesterday's number.
    updateTodayWatchedData();
    extra()->setVideoRewardCount(extra()->getVideoRewardCount() + 1);
}

bool RewardedVideoLogic::canWatch() {
    int allowed = getShowCountByLevel(user()->getLevel());
    if (user()->isBought()) {
        const float paidCount =
            GameConfig::getInstacne()->getFloat("rewardedVideoPaidUserWatchCount");
        // The paid count can only lower the limit, and its fraction is dropped: with 5 allowed,
        // 2.5 gives 2, while 8 leaves 5.
        if (paidCount < static_cast<float>(allowed)) {
            allowed = static_cast<int>(paidCount);
        }
    }
    return getTodayWatchedCount() < allowed;
}

bool RewardedVideoLogic::isShowRewardedVideo() {
    return canWatch() && plugin()->isRewardedVideoReady();
}

void RewardedVideoLogic::showRewardedVideo() {
    plugin()->showRewardedVideo();
}

int RewardedVideoLogic::getShowCash() {
    std::shared_ptr<TableConfig> config = GameConfig::getInstacne();
    const std::vector<int> cashs = config->getIntVec("rewardedVideoWatchCashs");
    if (cashs.empty()) {
        logger().error("rewardedVideoWatchCashs is empty; a video pays nothing");
        return 0;
    }
    const std::size_t n = static_cast<std::size_t>(getTodayWatchedCount());
    // The number of videos already counted today picks the amount, and the last one repeats. With
    // 10, 20 and 30, the second video has base 20 and the fifth has base 30.
    const int base = cashs[std::min(n, cashs.size() - 1)];
    const int spread = config->getInt("rewardedVideoWatchCashAdjust");
    // A base of 20 with a spread of 5 gives the bounds 15 and 25.
    int cash = random(base - spread, base + spread);
    if (user()->isBought()) {
        // Applied after the draw and cut to a whole number: 21 times 0.5 pays 10.
        cash = static_cast<int>(static_cast<float>(cash) *
                                config->getFloat("rewardedVideoPaidUserWatchAdjust"));
    }
    return cash;
}

// Every video draws its own reward; a video that was not allowed leaves nothing to collect,
// not the amount of an earlier one.
void RewardedVideoLogic::generateReward() {
    // Overwrites a reward not yet collected, so at most one waits at a time. The limit is checked
    // again here because it may have been reached since the video was offered.
    m_bRewardPending = canWatch();
    m_nPendingReward = m_bRewardPending ? getShowCash() : 0;
    if (!m_bRewardPending) {
        logger().warn("a video ended with no video left today; it pays nothing");
    }
}

void RewardedVideoLogic::claim() {
    if (!m_bRewardPending) {
        logger().warn("claim without a watched video; nothing paid");
        return;
    }
    const int cash = m_nPendingReward;
    // Cleared before paying and before the event is sent, so a listener that calls claim again
    // gets nothing.
    m_bRewardPending = false;
    m_nPendingReward = 0;
    addTodayWatchedCount();
    user()->addCash(cash);
    ParamGameEvent event(GameEvent::GE_VIDEO_REWARD);
    // The count was raised above, so the event carries the paid cash and a count that includes
    // this video.
    event.ints = {cash, extra()->getVideoRewardCount()};
    GameEvent::dispatch(event);
}

void RewardedVideoLogic::onRewarded() {
    generateReward();
    if (m_bRewardPending) {
        ViewManager::GetInstance()->showRewardedVideoDone();
    }
}

// Mutes the game while the video plays; onVideoEnd must follow, or the game stays silent.
void RewardedVideoLogic::onVideoBegin() {
    QXAudioManager::SetMute(true);
}

void RewardedVideoLogic::onVideoEnd() {
    QXAudioManager::SetMute(false);
}
