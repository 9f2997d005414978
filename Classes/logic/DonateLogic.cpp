#include "logic/DonateLogic.h"

#include "base/GameRuntime.h"
#include "store/ClientStoreData.h"
#include "store/UserData.h"

std::shared_ptr<DonateLogic> DonateLogic::create() {
    return std::make_shared<DonateLogic>();
}

void DonateLogic::registerEvents() {}

void DonateLogic::unRegisterEvents() {}

void DonateLogic::buySucc() {
    GameRuntime::GetInstance()->getClientStoreData()->getUserData()->setDonated(true);
}
