#pragma once

#include <json/json.h>

#include <memory>

#include "base/GameRuntime.h"
#include "base/TimeHelper.h"
#include "logic/GuideLogic.h"
#include "logic/LogicManager.h"
#include "store/ClientStoreData.h"
#include "store/ExtraData.h"
#include "store/GuideData.h"

namespace testsupport {

// A player who has had today's daily bonus and seen every guide the game opens by itself, so
// that none of the game's own prompts opens over the screen a test looks at. The prompt tests
// start from `forgetPromptsSeen` instead. Only the records in memory change: the store stays
// as the test left it.
inline void markPromptsSeen() {
    std::shared_ptr<ClientStoreData> store = GameRuntime::GetInstance()->getClientStoreData();
    Json::Value extra = store->getExtraData()->toJSON();
    extra["lastDailyBonusTime"] = QXGetCurrentSeconds();
    store->getExtraData()->parse(extra);
    std::shared_ptr<GuideLogic> guides =
        GameRuntime::GetInstance()->getLogicManager()->getGuideLogic();
    guides->init();
    Json::Value types(Json::arrayValue);
    for (const auto& [level, type] : guides->getLevelTypes()) {
        types.append(type);
    }
    store->getGuideData()->parse(types);
}

// A player who never had a daily bonus nor saw a guide.
inline void forgetPromptsSeen() {
    std::shared_ptr<ClientStoreData> store = GameRuntime::GetInstance()->getClientStoreData();
    store->getExtraData()->reset();
    store->getGuideData()->reset();
}

}  // namespace testsupport
