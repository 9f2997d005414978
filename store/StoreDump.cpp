#include "store/StoreDump.h"

#include <filesystem>
#include <system_error>

#include "common/CommonLogic.h"
#include "common/LocalStorageLogic.h"
#include "engine/services/Files.h"
#include "store/ClientStoreData.h"
#include "store/PendingIAPRecords.h"

namespace fs = std::filesystem;

bool StoreDump::dumpDataDirectory(const std::string& dataDir, std::string& json,
                                  std::string& error) {
    const fs::path storeFile = fs::path(dataDir) / LocalStorageLogic::FILE_NAME;
    std::error_code failure;
    if (!fs::is_regular_file(storeFile, failure)) {
        error = "no player store at " + storeFile.string();
        return false;
    }
    if (eg::Files::instance().writablePath().empty()) {
        eg::Files::instance().setWritablePath(dataDir);
    }
    const std::string& inUse = CommonLogic::getInstance()->getLocalStorageLogic()->path();
    if (!fs::equivalent(inUse, storeFile, failure)) {
        error = "the game's player store is " + inUse + ", not " + storeFile.string();
        return false;
    }

    auto store = ClientStoreData::create();
    store->loadAll();
    Json::Value records = store->toJSON();
    const auto pending = store->getPendingIAPRecords();
    records[pending->getKey()] = pending->toJSON();
    json = Json::StyledWriter().write(records);
    return true;
}
