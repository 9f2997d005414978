#include "store/StoreDump.h"

#include <filesystem>

#include "common/CommonLogic.h"
#include "common/LocalStorageLogic.h"
#include "store/ClientStoreData.h"
#include "store/DisplaySettingData.h"
#include "store/PendingIAPRecords.h"

namespace fs = std::filesystem;

bool StoreDump::dumpDataDirectory(const std::string& dataDir, std::string& json,
                                  std::string& error) {
    const fs::path storeFile = fs::path(dataDir) / LocalStorageLogic::FILE_NAME;
    // Read only: the dump never creates, converts or repairs anything in the directory. The
    // game's store is lent for the reading and put back afterwards.
    LocalStorageLogic* storage = CommonLogic::getInstance()->getLocalStorageLogic();
    const std::string previous = storage->path();
    const bool opened = storage->openReadOnly(storeFile.string(), error);
    if (opened) {
        auto store = ClientStoreData::create();
        store->loadAll();
        Json::Value records = store->toJSON();
        const auto pending = store->getPendingIAPRecords();
        records[pending->getKey()] = pending->toJSON();
        const auto display = store->getDisplaySettingData();
        records[display->getKey()] = display->toJSON();
        json = Json::StyledWriter().write(records);
    }
    storage->free();
    storage->init(previous);
    return opened;
}
