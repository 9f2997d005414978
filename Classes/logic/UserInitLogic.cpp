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
        return;  // an existing player: nothing is granted twice
    }
    user->addLevel();
    const int initCash = GameConfig::getInstacne()->getInt("initCash");
    user->addCash(initCash);
    store->getExtraData()->setFirstAccessTime(QXGetCurrentSeconds());
    ParamGameEvent event(GameEvent::GE_USER_INIT);
    event.ints = {initCash};
    GameEvent::dispatch(event);
}
