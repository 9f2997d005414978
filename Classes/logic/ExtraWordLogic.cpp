#include "logic/ExtraWordLogic.h"

#include "base/GameRuntime.h"
#include "store/ClientStoreData.h"
#include "store/UserData.h"
#include "table/GameConfig.h"

std::shared_ptr<ExtraWordLogic> ExtraWordLogic::create() {
    return std::shared_ptr<ExtraWordLogic>(new ExtraWordLogic());
}

int ExtraWordLogic::getBeginLevel() const {
    return GameConfig::getInstacne()->getInt("extraBeginLevel");
}

void ExtraWordLogic::findExtrWord() {
    std::shared_ptr<UserData> user =
        GameRuntime::GetInstance()->getClientStoreData()->getUserData();
    user->setExtraWordCurNum(user->getExtraWordCurNum() + 1);
}
