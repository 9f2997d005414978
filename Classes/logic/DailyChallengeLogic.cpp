#include "logic/DailyChallengeLogic.h"

#include <vector>

#include "base/Logger.h"
#include "table/GameConfig.h"

namespace {

// Scores are listed from words of this length on.
constexpr int kShortestScoredLength = 2;

}  // namespace

std::shared_ptr<DailyChallengeLogic> DailyChallengeLogic::create() {
    return std::make_shared<DailyChallengeLogic>();
}

bool DailyChallengeLogic::isUnlocked() const {
    return false;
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
