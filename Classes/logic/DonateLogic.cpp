/*
 * Queues the donation prompt when a game begins on a listed regular level. show() runs through its
 * conditions from the local switch to the player's records and leaves at the first that fails.
 * buySucc() sets the donated flag that silences later prompts.
 */
#include "logic/DonateLogic.h"

#include <algorithm>
#include <optional>

#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "logic/PlayingPuzzle.h"
#include "store/ClientStoreData.h"
#include "store/ExtraData.h"
#include "store/UserData.h"
#include "table/GameConfig.h"
#include "table/LocalConfig.h"
#include "view/common/ViewManager.h"

namespace {

std::shared_ptr<ClientStoreData> store() {
    return GameRuntime::GetInstance()->getClientStoreData();
}

bool isDonateLevel(int level) {
    const std::vector<int> levels = GameConfig::getInstacne()->getIntVec("donateLevel");
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

}  // namespace

std::shared_ptr<DonateLogic> DonateLogic::create() {
    return std::make_shared<DonateLogic>();
}

void DonateLogic::registerEvents() {
    ListenOnEvent(GameEvent::GE_GAME_BEGIN, [this](const OrvEvent&) { show(); });
}

void DonateLogic::unRegisterEvents() {
    StopListen(GameEvent::GE_GAME_BEGIN);
}

void DonateLogic::show() {
    if (LocalConfig::getInstacne()->getInt("isOpenDonate") == 0) {
        return;
    }
    const std::optional<int> level = PlayingPuzzle::regularLevel();
    // The empty case, when no regular level is in play, is tested first because dereferencing an
    // empty optional is undefined.
    if (!level.has_value() || !isDonateLevel(*level)) {
        return;
    }
    std::shared_ptr<ExtraData> extra = store()->getExtraData();
    if (store()->getUserData()->isDonated() || extra->isShowedDonateLevel(*level)) {
        return;
    }
    // Marked when queued, not when answered, so closing the prompt without donating still uses up
    // this level.
    extra->setShowedDonateLevel(*level);
    ViewManager::GetInstance()->show(POP_UP);
}

void DonateLogic::buySucc() {
    store()->getUserData()->setDonated(true);
}
