/*
 * Moves a record between memory and the local store, with the subclass supplying the key and the
 * JSON conversion. Two flags carry state between calls: dirty_ means memory is newer than the
 * store, and unreadableStored_ means the stored value has not been copied aside yet. load() passes
 * the text through lookup, JSON parsing and isReadable before parse() may touch the members, so a
 * value rejected on the way leaves memory as it was.
 */
#include "store/StoreBase.h"

#include "base/AppConfig.h"
#include "base/Logger.h"
#include "common/CommonLogic.h"
#include "common/CompactJson.h"
#include "common/LocalStorageLogic.h"
#include "common/SecurityLogic.h"
#include "engine/core/JsonText.h"
#include "network/GameNetwork.h"
#include "store/StoreNotice.h"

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

std::string StoreBase::storedText() const {
    return CompactJson::write(toJSON());
}

bool StoreBase::save() {
    // The key belongs to the security object held by CommonLogic, so it is set again before each
    // write and read here.
    setSecurityKey();
    // A record the server also keeps is turned into JSON once, for both.
    const bool toServer = isSaveToServer();
    Json::Value value = toServer ? toJSON() : Json::Value();
    // A record that goes to the server is written from toJSON() here, so an override of
    // storedText() has no effect on its saves.
    const std::string text = toServer ? CompactJson::write(value) : storedText();
    // An unreadable stored value is replaced only once a copy of it is kept.
    const bool saved = (!unreadableStored_ || keepUnreadable("still unreadable")) &&
                       localStorage().setValue(getKey(), text);
    // A failed copy skips setValue and so counts as a failed save, which makes the next load()
    // retry instead of reading.
    dirty_ = !saved;
    if (saved) {
        StoreNotice::shared().saveSucceeded();
    } else {
        StoreNotice::shared().saveFailed();
        logger().error("%s was not saved; it is kept in memory and saved again later",
                       getKey().c_str());
    }
    // The server gets the value even when the local write failed.
    if (toServer) {
        GameNetwork::getInstance()->save(getKey(), value);
    }
    return saved;
}

void StoreBase::load() {
    if (dirty_) {
        // Memory holds what the store missed: write it again instead of reading older data.
        save();
        return;
    }
    setSecurityKey();
    std::string text;
    const LocalStorageLogic::Lookup found = localStorage().lookup(getKey(), text);
    unreadableStored_ = false;
    // Nothing stored is no error: the record keeps its current values, which for a new object are
    // its defaults.
    if (found == LocalStorageLogic::Lookup::Absent) {
        return;
    }
    if (found == LocalStorageLogic::Lookup::Unreadable) {
        keepUnreadable("not hexadecimal text");
        return;
    }
    Json::Value value;
    if (!eg::JsonText::parse(text, value)) {
        // The deciphered text is the player's data: only its size is logged.
        logger().error("StoreBase::load parse key:%s value:<%zu bytes> failed", getKey().c_str(),
                       text.size());
        keepUnreadable("not JSON under the storage key");
        return;
    }
    if (!isReadable(value)) {
        keepUnreadable("members of the wrong type");
        return;
    }
    parse(value);
}

bool StoreBase::keepUnreadable(const char* why) {
    std::string where;
    // The flag stays set while no copy exists, and save() then tries the copy again before it
    // writes.
    unreadableStored_ = !localStorage().keepCopy(getKey(), where);
    if (unreadableStored_) {
        logger().error(
            "the stored %s cannot be read (%s) and cannot be copied aside; it is "
            "not replaced",
            getKey().c_str(), why);
        return false;
    }
    logger().error("the stored %s cannot be read (%s); the original is kept in %s",
                   getKey().c_str(), why, where.c_str());
    StoreNotice::shared().recordKept();
    return true;
}

void StoreBase::reset() {
    localStorage().remove(getKey());
}
