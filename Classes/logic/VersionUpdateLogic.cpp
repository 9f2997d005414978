#include "logic/VersionUpdateLogic.h"

#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "store/ClientStoreData.h"
#include "store/UserData.h"
#include "table/GameConfig.h"

namespace {

const Logger& logger() {
    static const Logger instance("VersionUpdateLogic");
    return instance;
}

template <typename T>
bool readMember(const Json::Value& record, const char* name, T& out) {
    const Json::Value& value = record[name];
    if (value.isNull()) {
        return true;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (!value.isString()) {
            return false;
        }
        out = value.asString();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.isBool()) {
            return false;
        }
        out = value.asBool();
    } else {
        if (!value.isInt()) {
            return false;
        }
        out = value.asInt();
    }
    return true;
}

}  // namespace

std::shared_ptr<VersionUpdateLogic> VersionUpdateLogic::create() {
    return std::make_shared<VersionUpdateLogic>();
}

void VersionUpdateLogic::check() {}

void VersionUpdateLogic::registerEvents() {}

void VersionUpdateLogic::unRegisterEvents() {}

std::optional<VersionUpdateLogic::VersionInfo> VersionUpdateLogic::parseVersionInfo(
    const Json::Value& record) {
    VersionInfo info;
    if (!record.isObject() || !readMember(record, "updateUrl", info.updateUrl) ||
        !readMember(record, "forceUpdateVersion", info.forceUpdateVersion) ||
        !readMember(record, "forceTip", info.forceTip) ||
        !readMember(record, "suggestUpdateVersion", info.suggestUpdateVersion) ||
        !readMember(record, "suggestTip", info.suggestTip) ||
        !readMember(record, "isAppUpdate", info.isAppUpdate) ||
        !readMember(record, "isAppForceUpdate", info.isAppForceUpdate)) {
        return std::nullopt;
    }
    return info;
}

void VersionUpdateLogic::processVersionInfo(const Json::Value& record) {
    std::optional<VersionInfo> info = parseVersionInfo(record);
    if (!info) {
        logger().error("version record with a member of the wrong type ignored");
        return;
    }
    versionInfo_ = std::move(info);
}

int VersionUpdateLogic::getAppUpdateRewardCash() const {
    return GameConfig::getInstacne()->getInt("appUpdateReward");
}

void VersionUpdateLogic::collectAppUpdateRewardCash() {
    GameRuntime::GetInstance()->getClientStoreData()->getUserData()->addCash(
        getAppUpdateRewardCash());
}
