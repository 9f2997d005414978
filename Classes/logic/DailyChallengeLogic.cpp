#include "logic/DailyChallengeLogic.h"

#include <ctime>
#include <vector>

#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "base/QXClock.h"
#include "game/GameCtrl.h"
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

// Today's key in the daily record (local date).
std::string todayKey() {
    const std::time_t now = QXClock::now();
    std::tm today{};
    localtime_r(&now, &today);
    return GameCtrl::dayKey(today);
}

// Scores are listed from words of this length on.
constexpr int kShortestScoredLength = 2;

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

int DailyChallengeLogic::getScoreByWordLength(int length) const {
    const std::vector<int> scores = GameConfig::getInstacne()->getIntVec("dailyChallengeScores");
    const int index = length - kShortestScoredLength;
    if (index < 0 || scores.empty()) {
        return 0;
    }
    if (index >= static_cast<int>(scores.size())) {
        static bool logged = false;
        if (!logged) {
            logged = true;
            Logger("DailyChallengeLogic")
                .error("no score for words of %d letters; the longest listed counts", length);
        }
        return scores.back();
    }
    return scores[static_cast<std::size_t>(index)];
}
