#include "logic/DailyChallengeLogic.h"

#include <ctime>

#include "base/GameRuntime.h"
#include "base/QXClock.h"
#include "base/StringHelper.h"
#include "store/ClientStoreData.h"
#include "store/DailyChallengeData.h"
#include "store/UserData.h"
#include "table/GameConfig.h"

namespace {

// The last sub-level of a day's challenge, counted from 0.
constexpr int kLastSubLevel = 4;

std::shared_ptr<ClientStoreData> store() {
    return GameRuntime::GetInstance()->getClientStoreData();
}

// Today's key in the daily record, "%4d%02d%02d" of the local date.
std::string todayKey() {
    const std::time_t now = QXClock::now();
    std::tm today{};
    localtime_r(&now, &today);
    return FormatStr("%4d%02d%02d", today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
}

}  // namespace

std::shared_ptr<DailyChallengeLogic> DailyChallengeLogic::create() {
    return std::make_shared<DailyChallengeLogic>();
}

bool DailyChallengeLogic::isUnlocked() const {
    return store()->getUserData()->getLevel() >=
           GameConfig::getInstacne()->getInt("dailyChallengeUnlockLevel");
}

int DailyChallengeLogic::getTodayLevel() const {
    return store()->getDailyChallengeData()->getLevel(todayKey()) - 1;
}

bool DailyChallengeLogic::isTodayFinished() const {
    return getTodayLevel() > kLastSubLevel;
}

bool DailyChallengeLogic::isTodayNotStarted() const {
    return getTodayLevel() < 0;
}

void DailyChallengeLogic::registerEvents() {}

void DailyChallengeLogic::unRegisterEvents() {}
