/*
 * Checks whether the level in play calls for a rating prompt, queues it, and handles the answer.
 * The stored rated flag ends the prompting and also limits the reward offer to the first rating;
 * the payment itself is a separate step, made in collect.
 */
#include "logic/RateLogic.h"

#include <algorithm>
#include <optional>

#include "Platform/QXPlatformUtil.h"
#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "engine/nodes/Node.h"
#include "logic/PlayingPuzzle.h"
#include "store/ClientStoreData.h"
#include "store/UserData.h"
#include "table/GameConfig.h"
#include "view/common/ViewManager.h"

namespace {

std::shared_ptr<UserData> user() {
    return GameRuntime::GetInstance()->getClientStoreData()->getUserData();
}

}  // namespace

std::shared_ptr<RateLogic> RateLogic::create() {
    return std::make_shared<RateLogic>();
}

bool RateLogic::isNeedToShowRate() const {
    if (user()->isRated()) {
        return false;
    }
    const std::optional<int> level = PlayingPuzzle::regularLevel();
    // A replay of an older level does not ask: a player at level 30 who replays 20 gets no prompt
    // even if 20 is a rate level.
    if (!level.has_value() || *level != user()->getLevel()) {
        return false;
    }
    const std::vector<int> levels = GameConfig::getInstacne()->getIntVec("rateLevel");
    return std::find(levels.begin(), levels.end(), *level) != levels.end();
}

bool RateLogic::showRateIfNeeded() {
    if (!isNeedToShowRate()) {
        return false;
    }
    ViewManager::GetInstance()->queueRate();
    return true;
}

void RateLogic::rate() {
    QXPlatformUtil::RateApp();
    std::shared_ptr<UserData> player = user();
    if (player->isRated()) {
        return;
    }
    // Set before the delay starts, so a second call within that second opens the store page again
    // but offers no second reward.
    player->setRated(true);
    if (eg::Node* root = ViewManager::GetInstance()->getRootNode()) {
        root->once(REWARD_DELAY, REWARD_TIMER,
                   [](float) { ViewManager::GetInstance()->queueRateReward(); });
    }
}

int RateLogic::getRewardCash() const {
    return GameConfig::getInstacne()->getInt("rateReward");
}

// Keeps no record of the payment, so call it once for each reward offered. The cash is added
// before the event goes out, so listeners see the new balance.
void RateLogic::collect() {
    const int reward = getRewardCash();
    user()->addCash(reward);
    ParamGameEvent event(GameEvent::GE_RATE_REWARD);
    event.ints.push_back(reward);
    GameEvent::dispatch(event);
}
