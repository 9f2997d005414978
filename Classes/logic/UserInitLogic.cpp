#include "logic/UserInitLogic.h"

#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "base/ParamGameEvent.h"
#include "base/TimeHelper.h"
#include "store/ClientStoreData.h"
#include "store/ExtraData.h"
#include "store/StoreTransaction.h"
#include "store/UserData.h"
#include "table/GameConfig.h"

namespace {

const Logger& logger() {
    static const Logger instance("UserInitLogic");
    return instance;
}

}  // namespace

std::shared_ptr<UserInitLogic> UserInitLogic::create() {
    return std::shared_ptr<UserInitLogic>(new UserInitLogic());
}

void UserInitLogic::setUpDefaultValue() {
    std::shared_ptr<ClientStoreData> store = GameRuntime::GetInstance()->getClientStoreData();
    std::shared_ptr<UserData> user = store->getUserData();
    std::shared_ptr<ExtraData> extra = store->getExtraData();
    // The first-access time is written last: a player with a level but without it is one
    // whose set-up was cut short (by an older version that wrote the three apart).
    const bool newPlayer = user->getLevel() <= 0;
    if (!newPlayer && extra->getFirstAccessTime() != 0) {
        return;
    }
    if (!newPlayer) {
        logger().warn("the first-launch set-up was cut short (level %d, cash %d); completing it",
                      user->getLevel(), user->getCash());
    }
    const int initCash = GameConfig::getInstacne()->getInt("initCash");
    const bool giveCash = newPlayer || user->getCash() == 0;
    // The three writes reach the store together or not at all.
    StoreTransaction transaction;
    if (newPlayer) {
        user->addLevel();
    }
    if (giveCash) {
        user->addCash(initCash);
    }
    extra->setFirstAccessTime(QXGetCurrentSeconds());
    if (!transaction.commit()) {
        logger().error(
            "the new player could not be stored; the set-up runs again at the next launch");
    }
    ParamGameEvent event(GameEvent::GE_USER_INIT);
    event.ints = {giveCash ? initCash : 0};
    GameEvent::dispatch(event);
}
