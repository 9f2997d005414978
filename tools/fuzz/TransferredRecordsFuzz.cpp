// Feeds arbitrary answers to the download of records handed over by an earlier app (the JSON
// the message codec opened): an answer that holds a player is restored into the player's
// records and saved, as the game does on its first launch. Any crash, exception or sanitizer
// report is a finding; so is a restored set that does not read back the same after a reload.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "base/AppConfig.h"
#include "common/CommonLogic.h"
#include "common/CompactJson.h"
#include "common/LocalStorageLogic.h"
#include "logic/VersionUpdateLogic.h"
#include "store/ClientStoreData.h"

namespace {

bool setUp() {
    const std::string& folder = fuzz::quietSandbox();
    eg::Files::instance().setWritablePath(folder);
    AppConfig::SECURITY_DEFAULT_KEY = "Q7m2Xv9LpA4tR8kZ";
    AppConfig::SECURITY_STORAGE_KEY = "fuzz-storage-key";
    if (CommonLogic::getInstance()->getLocalStorageLogic()->path() ==
        LocalStorageLogic::MEMORY_PATH) {
        std::abort();
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size > fuzz::kMaxInputBytes) {
        return 0;
    }
    Json::Value answer;
    if (!CompactJson::parse(std::string(reinterpret_cast<const char*>(data), size), answer) ||
        !VersionUpdateLogic::isTransferredPlayer(answer)) {
        return 0;
    }
    CommonLogic::getInstance()->getLocalStorageLogic()->clear();
    auto restored = ClientStoreData::create();
    restored->parse(answer);
    const Json::Value before = restored->toJSON();
    restored->saveAll();
    auto reloaded = ClientStoreData::create();
    reloaded->loadAll();
    if (reloaded->toJSON() != before) {
        std::abort();
    }
    return 0;
}
