#include "store/StoreBase.h"

#include "base/AppConfig.h"
#include "base/Logger.h"
#include "common/CommonLogic.h"
#include "common/LocalStorageLogic.h"
#include "common/SecurityLogic.h"
#include "network/GameNetwork.h"

namespace {

const Logger& logger() {
    static const Logger instance("StoreBase");
    return instance;
}

LocalStorageLogic& localStorage() {
    return *CommonLogic::getInstance()->getLocalStorageLogic();
}

}  // namespace

void StoreBase::setSecurityKey() {
    CommonLogic::getInstance()->getSecurityLogic()->setKey(AppConfig::SECURITY_STORAGE_KEY);
}

void StoreBase::save() {
    setSecurityKey();
    Json::Value value = toJSON();
    std::string text = Json::FastWriter().write(value);
    localStorage().setValue(getKey(), text);
    if (isSaveToServer()) {
        GameNetwork::getInstance()->save(getKey(), value);
    }
}

void StoreBase::load() {
    setSecurityKey();
    std::string text;
    if (!localStorage().getValue(getKey(), text)) {
        return;
    }
    Json::Value value;
    if (!Json::Reader().parse(text, value)) {
        // The deciphered text is the player's data: only its size is logged.
        logger().error("StoreBase::load parse key:%s value:<%zu bytes> failed", getKey().c_str(),
                       text.size());
        return;
    }
    parse(value);
}

void StoreBase::reset() {
    localStorage().remove(getKey());
}
