/*
 * Fetches the server's version record, picks a prompt from it and acts on the player's answer.
 * check() leads through fetch() to processVersionInfo(), which stores the record in versionInfo_
 * before a prompt method reads it. A confirmed ordinary prompt goes straight to updateVersion(),
 * while a confirmed app move has to get through uploadData() first. In the replacement app the
 * path starts at GE_USER_INIT: downloadData() asks for the handed-over records and restore() loads
 * them into the store. Answers that touch the logic are bound through a weak pointer, since they
 * may arrive after it is gone.
 */
#include "logic/VersionUpdateLogic.h"

#include <cstdlib>
#include <type_traits>

#include "Platform/QXPlatformUtil.h"
#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "base/QXClock.h"
#include "base/StringHelper.h"
#include "base/TimeHelper.h"
#include "game/GameCtrl.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "network/GameNetwork.h"
#include "network/NetworkError.h"
#include "store/ClientStoreData.h"
#include "store/ExtraData.h"
#include "store/UserData.h"
#include "table/GameConfig.h"
#include "view/common/QXConfirmLayer.h"
#include "view/common/ViewManager.h"

namespace {

const Logger& logger() {
    static const Logger instance("VersionUpdateLogic");
    return instance;
}

// Used as a format string by getAppUpdateContent(): it has to keep exactly one %d, for the int
// reward, and a literal percent sign would have to be doubled.
const char* const kAppMoveText =
    "This app will not update, and we release the new app to replace it.\n"
    "Please download the new app, and all your current data will be synced to the new app.\n"
    "You will gain %d coins after opening the new app for this inconvenience.\n"
    "After downloading the new app, please use it instead of the old one.";

// Copies one member into `out` if it has the type of `out`. A missing or null member counts as
// success and leaves `out` at its default, so the server may omit members; false means a wrong
// type, such as "12" where an int is expected. The record has to be an object, which
// parseVersionInfo() checks first.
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

std::shared_ptr<ClientStoreData> store() {
    return GameRuntime::GetInstance()->getClientStoreData();
}

int installedVersionCode() {
    // atoi yields 0 for text that does not start with a number, and 0 lies below every positive
    // version limit, so such a code would get a prompt.
    return std::atoi(OrvSDKUtil::getInstance()->GetPackageInfo().versionCode.c_str());
}

// Runs `action` on the logic if it still exists when the answer arrives.
template <typename Action>
auto whileAlive(const std::weak_ptr<VersionUpdateLogic>& weak, Action action) {
    // Only the weak pointer is stored, so a pending request does not keep the logic alive. The
    // lock holds it for the length of the action. The object must be owned by a shared_ptr, as
    // create() arranges; otherwise weak_from_this() is empty and the answers are dropped.
    return [weak, action](auto&&... args) {
        if (const auto self = weak.lock()) {
            action(*self, std::forward<decltype(args)>(args)...);
        }
    };
}

}  // namespace

std::shared_ptr<VersionUpdateLogic> VersionUpdateLogic::create() {
    return std::make_shared<VersionUpdateLogic>();
}

void VersionUpdateLogic::check() {
    const std::shared_ptr<ExtraData> extra = store()->getExtraData();
    const int now = QXClock::now();
    // The difference counts local calendar days, not spans of 24 hours; a clock set back gives a
    // negative difference and also skips the fetch.
    if (GetLocalTimeDiffDay(extra->getLastVersionUpdateTime(), now) <= 0) {
        return;
    }
    // The day is noted before the answer is known, so after a failed fetch check() does not ask
    // again until the next local day.
    extra->setLastVersionUpdateTime(now);
    fetch();
}

void VersionUpdateLogic::fetch() {
    GameNetwork::getInstance()->fetchVersion(
        Json::Value(), whileAlive(weak_from_this(),
                                  [](VersionUpdateLogic& self, std::shared_ptr<NetworkError> error,
                                     const Json::Value& response) {
                                      if (!error) {
                                          self.processVersionInfo(response);
                                      }
                                  }));
}

void VersionUpdateLogic::registerEvents() {
    // UserInitLogic dispatches this event after running its set-up, not at an ordinary launch, so
    // an established player's records are not asked for. The handler captures a bare this and must
    // not outlive the object.
    ListenOnEvent(GameEvent::GE_USER_INIT, [this](const OrvEvent&) { downloadData(); });
}

void VersionUpdateLogic::unRegisterEvents() {
    StopListen(GameEvent::GE_USER_INIT);
}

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
    // A rejected record leaves the previously accepted versionInfo_ in place, because parsing
    // fills a separate object.
    if (!info) {
        logger().error("version record with a member of the wrong type ignored");
        return;
    }
    versionInfo_ = std::move(info);
    // An app move takes precedence: while it is announced, the record's version limits are not
    // looked at.
    if (versionInfo_->isAppUpdate) {
        showAppUpdateLayerIfNeed();
    } else {
        showUpdateLayerIfNeed();
    }
}

std::string VersionUpdateLogic::updatePromptFile(int versionCode, const VersionInfo& info) {
    // The forced limit is tested first, so it wins when both apply. With force 10 and suggest 12,
    // version 9 is forced, 10 and 11 are invited, and 12 gets no prompt. A limit missing from the
    // record is 0 and matches no version code from 0 up.
    if (versionCode < info.forceUpdateVersion) {
        return FORCE_UPDATE_FILE;
    }
    if (versionCode < info.suggestUpdateVersion) {
        return SUGGEST_UPDATE_FILE;
    }
    return "";
}

std::string VersionUpdateLogic::appMovePromptFile(const VersionInfo& info, int level,
                                                  int minLevel) {
    // A forced move ignores the level. Otherwise, with a minimum of 5, level 4 gets no prompt and
    // level 5 gets the suggestion.
    if (info.isAppForceUpdate) {
        return APP_FORCE_UPDATE_FILE;
    }
    return level >= minLevel ? APP_SUGGEST_UPDATE_FILE : "";
}

void VersionUpdateLogic::showUpdateLayerIfNeed() {
    if (!versionInfo_) {
        return;
    }
    const std::string file = updatePromptFile(installedVersionCode(), *versionInfo_);
    if (file.empty()) {
        return;
    }
    const std::string& tip =
        file == FORCE_UPDATE_FILE ? versionInfo_->forceTip : versionInfo_->suggestTip;
    QXConfirmLayer::Show(file, tip,
                         whileAlive(weak_from_this(), [](VersionUpdateLogic& self, bool confirmed) {
                             // The update address is read from versionInfo_ when the player
                             // confirms, not when the prompt opens, so a newer record taken in
                             // meanwhile decides where the player goes.
                             if (confirmed) {
                                 self.updateVersion();
                             }
                         }));
}

void VersionUpdateLogic::showAppUpdateLayerIfNeed() {
    if (!versionInfo_) {
        return;
    }
    const std::string file =
        appMovePromptFile(*versionInfo_, store()->getUserData()->getLevel(),
                          GameConfig::getInstacne()->getInt("appUpdateMinLevel"));
    if (file.empty()) {
        return;
    }
    QXConfirmLayer::Show(file, getAppUpdateContent(),
                         whileAlive(weak_from_this(), [](VersionUpdateLogic& self, bool confirmed) {
                             if (confirmed) {
                                 self.uploadData();
                             }
                         }));
}

void VersionUpdateLogic::updateVersion() {
    if (versionInfo_) {
        QXPlatformUtil::GoUpdate(versionInfo_->updateUrl);
    }
}

void VersionUpdateLogic::uploadData() {
    Json::Value msg(Json::objectValue);
    msg["data"] = store()->toJSON();
    GameNetwork::getInstance()->upload(
        msg,
        whileAlive(weak_from_this(), [](VersionUpdateLogic& self,
                                        std::shared_ptr<NetworkError> error, const Json::Value&) {
            // The player is sent to the new app only once the server has the records; after a
            // failure they stay here, because the new app would find nothing to restore.
            if (error) {
                logger().error("the records could not be handed over: errCode %d",
                               error->getCode());
                QXConfirmLayer::Show(APP_SYNC_FAIL_FILE, [](bool) {});
                return;
            }
            self.updateVersion();
        }));
}

void VersionUpdateLogic::downloadData() {
    GameNetwork::getInstance()->download(
        Json::Value(), whileAlive(weak_from_this(), [](VersionUpdateLogic& self,
                                                       std::shared_ptr<NetworkError> error,
                                                       const Json::Value& response) {
            if (error) {
                return;
            }
            if (!isTransferredPlayer(response)) {
                // An empty answer is the normal case of a player with nothing handed over and
                // passes silently; only content that holds no usable player is worth a warning.
                if (!response.empty()) {
                    logger().warn("handed-over records without a player ignored");
                }
                return;
            }
            self.restore(response);
        }));
}

bool VersionUpdateLogic::isTransferredPlayer(const Json::Value& records) {
    // The object checks come before the lookups because jsoncpp allows indexing by name only on an
    // object or null. {"UserData":{"level":12}} passes, while level 0, level "12" or a missing
    // level does not.
    if (!records.isObject() || !records["UserData"].isObject()) {
        return false;
    }
    const Json::Value& level = records["UserData"]["level"];
    return level.isInt() && level.asInt() >= 1;
}

void VersionUpdateLogic::restore(const Json::Value& records) {
    logger().info("restoring the records handed over by the earlier app");
    const std::shared_ptr<ClientStoreData> stored = store();
    // The records are loaded and saved before the puzzle starts and the reward view opens, so both
    // come after the restored state is in the store. The caller must have checked the records with
    // isTransferredPlayer(), as nothing is checked here.
    stored->parse(records);
    stored->saveAll();
    GameRuntime::GetInstance()->getGameCtrl()->startPuzzle();
    ViewManager::GetInstance()->showAppUpdateReward();
}

int VersionUpdateLogic::getAppUpdateRewardCash() const {
    return GameConfig::getInstacne()->getInt("appUpdateReward");
}

std::string VersionUpdateLogic::getAppUpdateContent() const {
    return FormatStr(kAppMoveText, getAppUpdateRewardCash());
}

void VersionUpdateLogic::collectAppUpdateRewardCash() {
    // Pays on each call and keeps no note of it, so the caller has to call it once per move.
    store()->getUserData()->addCash(getAppUpdateRewardCash());
}
