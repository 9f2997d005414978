/*
 * Checks that the runtime's logic manager hands out twenty separate logic objects. Their addresses
 * go into a set, which drops doubles, so its size and a search for null together cover every
 * getter listed. A second fetch of the chapter logic then has to give the same object.
 */
#include "logic/LogicManager.h"

#include <gtest/gtest.h>

#include <set>

#include "base/GameRuntime.h"
#include "logic/AdLogic.h"
#include "logic/ChapterLogic.h"
#include "logic/DailyBonusLogic.h"
#include "logic/DailyChallengeLogic.h"
#include "logic/DonateLogic.h"
#include "logic/ExtraWordLogic.h"
#include "logic/GuideLogic.h"
#include "logic/HintDiscountLogic.h"
#include "logic/IAPLogic.h"
#include "logic/IAPShopLogic.h"
#include "logic/LocalNotificationLogic.h"
#include "logic/NewFeatureLogic.h"
#include "logic/OfferLogic.h"
#include "logic/RateLogic.h"
#include "logic/RewardedVideoLogic.h"
#include "logic/SettingLogic.h"
#include "logic/TurnOnNotificationLogic.h"
#include "logic/UserInitLogic.h"
#include "logic/UserTypeLogic.h"
#include "logic/VersionUpdateLogic.h"
#include "support/LogicTestSupport.h"

namespace {

using LogicManagerTest = logictest::LogicTest;

TEST_F(LogicManagerTest, TheRuntimesManagerOwnsOneOfEachOfTheTwentyLogicsForGood) {
    std::shared_ptr<LogicManager> manager = GameRuntime::GetInstance()->getLogicManager();
    // Pointers of unrelated types can share a set only as const void*. Two getters returning the
    // same object would leave 19 entries. The temporary shared pointers live until the set is
    // built, so even objects made fresh for this call would have different addresses; the size
    // alone can't show that a logic is kept.
    const std::set<const void*> logics = {
        manager->getIAPShopLogic().get(),
        manager->getRateLogic().get(),
        manager->getIAPLogic().get(),
        manager->getAdLogic().get(),
        manager->getLocalNotificationLogic().get(),
        manager->getExtraWordLogic().get(),
        manager->getChapterLogic().get(),
        manager->getVersionUpdateLogic().get(),
        manager->getDailyBonusLogic().get(),
        manager->getHintDiscountLogic().get(),
        manager->getDailyChallengeLogic().get(),
        manager->getUserTypeLogic().get(),
        manager->getOfferLogic().get(),
        manager->getUserInitLogic().get(),
        manager->getGuideLogic().get(),
        manager->getSettingLogic().get(),
        manager->getNewFeatureLogic().get(),
        manager->getDonateLogic().get(),
        manager->getTurnOnNotificationLogic().get(),
        manager->getRewardedVideoLogic().get(),
    };
    EXPECT_EQ(logics.size(), 20u);
    // A single null would count as one more distinct entry and leave the size at 20, so it is
    // looked for separately.
    EXPECT_EQ(logics.count(nullptr), 0u);
    // Callers take the logic for one call; the manager hands out the same one every time.
    EXPECT_EQ(manager->getChapterLogic(),
              GameRuntime::GetInstance()->getLogicManager()->getChapterLogic());
}

}  // namespace
