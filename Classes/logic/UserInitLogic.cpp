#include "logic/UserInitLogic.h"

#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "base/TimeHelper.h"
#include "store/ClientStoreData.h"
#include "store/ExtraData.h"
#include "store/UserData.h"
#include "table/GameConfig.h"

std::shared_ptr<UserInitLogic> UserInitLogic::create() {
    return std::shared_ptr<UserInitLogic>(new UserInitLogic());
}

void UserInitLogic::setUpDefaultValue() {
    std::shared_ptr<ClientStoreData> store = GameRuntime::GetInstance()->getClientStoreData();
    std::shared_ptr<UserData> user = store->getUserData();
    if (user->getLevel() > 0) {
        return;
    }
    // 1. The first level.
    user->addLevel();
    // 2. The starting cash.
    const int initCash = GameConfig::getInstacne()->getInt("initCash");
    user->addCash(initCash);
    // 3. When the player first came.
    store->getExtraData()->setFirstAccessTime(QXGetCurrentSeconds());
    // 4.
    ParamGameEvent event(GameEvent::GE_USER_INIT);
    event.ints = {initCash};
    GameEvent::dispatch(event);
}
