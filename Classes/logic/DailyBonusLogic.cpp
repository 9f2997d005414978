/*
 * Offers a cash bonus at most once per day when the game-begin event arrives. check() asks
 * isDue(), stores the time, works out the amount and queues the pop-up; claim() later pays that
 * amount. The amount waits in m_nTodayReward of this object, while the time of the last bonus is
 * kept in ExtraData.
 */
#include "logic/DailyBonusLogic.h"

#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "base/TimeHelper.h"
#include "logic/LogicManager.h"
#include "logic/UserTypeLogic.h"
#include "store/ClientStoreData.h"
#include "store/ExtraData.h"
#include "store/UserData.h"
#include "table/GameConfig.h"
#include "view/common/ViewManager.h"

namespace {

std::shared_ptr<ClientStoreData> store() {
    return GameRuntime::GetInstance()->getClientStoreData();
}

}  // namespace

std::shared_ptr<DailyBonusLogic> DailyBonusLogic::create() {
    return std::make_shared<DailyBonusLogic>();
}

void DailyBonusLogic::registerEvents() {
    ListenOnEvent(GameEvent::GE_GAME_BEGIN, [this](const OrvEvent&) { check(); });
}

void DailyBonusLogic::unRegisterEvents() {
    StopListen(GameEvent::GE_GAME_BEGIN);
}

bool DailyBonusLogic::isDue(int now) const {
    std::shared_ptr<ExtraData> extra = store()->getExtraData();
    const bool pastFirstDay = GetLocalTimeDiffDay(extra->getFirstAccessTime(), now) > 0;
    const bool onFirstDayLevel = store()->getUserData()->getLevel() ==
                                 GameConfig::getInstacne()->getInt("firstDayDailyBonusLevel");
    // Either condition opens the bonus, but both still need the last one to lie on an earlier day.
    return (pastFirstDay || onFirstDayLevel) &&
           GetLocalTimeDiffDay(extra->getLastDailyBonusTime(), now) > 0;
}

void DailyBonusLogic::check() {
    const int now = QXGetCurrentSeconds();
    if (!isDue(now)) {
        return;
    }
    // Stored before the pop-up is queued, so another game-begin event on the same day stops at
    // isDue().
    store()->getExtraData()->setLastDailyBonusTime(now);
    generateTodayReward();
    ViewManager::GetInstance()->show(POP_UP);
}

void DailyBonusLogic::generateTodayReward() {
    const float ratio =
        GameRuntime::GetInstance()->getLogicManager()->getUserTypeLogic()->getDailyBonusRatio();
    // The fraction is dropped: a base of 25 and a ratio of 1.5 give 37.
    m_nTodayReward = static_cast<int>(
        static_cast<float>(GameConfig::getInstacne()->getInt("dailyBonus")) * ratio);
}

void DailyBonusLogic::claim() {
    const int reward = m_nTodayReward;
    if (reward <= 0) {
        return;
    }
    // Cleared before the event goes out, so a listener that calls claim() again finds 0 and is
    // paid nothing.
    m_nTodayReward = 0;
    store()->getUserData()->addCash(reward);
    ParamGameEvent event(GameEvent::GE_DAILY_REWARD);
    event.ints.push_back(reward);
    GameEvent::dispatch(event);
}
