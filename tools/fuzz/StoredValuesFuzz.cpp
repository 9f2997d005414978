// Feeds arbitrary stored values to the player records, the way the game reads them: the
// value column of one key (the first byte picks the record) holds the input, either as it is
// (hexadecimal cipher text, or not) or as plain JSON enciphered under the storage key. Every
// record is then loaded; any crash, exception or sanitizer report is a finding. A value that
// loads must survive a save and a reload unchanged.
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "base/AppConfig.h"
#include "common/CommonLogic.h"
#include "common/LocalStorageLogic.h"
#include "common/SecurityLogic.h"
#include "store/ClientStoreData.h"
#include "store/DCLastPuzzleDatas.h"
#include "store/DailyChallengeData.h"
#include "store/ExtraData.h"
#include "store/GuideData.h"
#include "store/LastPuzzleData.h"
#include "store/PendingIAPRecords.h"
#include "store/SettingData.h"
#include "store/StoreBase.h"

namespace {

constexpr const char* kKeys[] = {"LastPuzzleData",    "DCLastPuzzleDatas",  "UserData",
                                 "ExtraData",         "DailyChallengeData", "SettingData",
                                 "PendingIAPRecords", "GuideData"};

// A second connection to the game's store file, for writing raw value columns.
sqlite3* rawConnection() {
    static sqlite3* db = [] {
        const std::string& folder = fuzz::quietSandbox();
        eg::Files::instance().setWritablePath(folder);
        AppConfig::SECURITY_DEFAULT_KEY = "Q7m2Xv9LpA4tR8kZ";
        AppConfig::SECURITY_STORAGE_KEY = "fuzz-storage-key";
        LocalStorageLogic* storage = CommonLogic::getInstance()->getLocalStorageLogic();
        sqlite3* connection = nullptr;
        if (storage->path() == LocalStorageLogic::MEMORY_PATH ||
            sqlite3_open(storage->path().c_str(), &connection) != SQLITE_OK) {
            std::abort();
        }
        sqlite3_exec(connection, "PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
        return connection;
    }();
    return db;
}

void writeRaw(const char* key, const std::string& value) {
    sqlite3* db = rawConnection();
    sqlite3_exec(db, "DELETE FROM data;DROP TABLE IF EXISTS backup;", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO data(key,value) VALUES(?,?);", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        std::abort();
    }
    sqlite3_finalize(statement);
}

// Everything the records hold, pending purchases included.
Json::Value everything(const ClientStoreData& records) {
    Json::Value all = records.toJSON();
    all["PendingIAPRecords"] = records.getPendingIAPRecords()->toJSON();
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rawConnection();
    if (size < 1 || size > fuzz::kMaxInputBytes) {
        return 0;
    }
    const char* key = kKeys[data[0] & 7];
    std::string value(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 8) {
        SecurityLogic cipher;
        cipher.setKey(AppConfig::SECURITY_STORAGE_KEY);
        value = cipher.encrypt(value);
    }
    writeRaw(key, value);

    auto loaded = ClientStoreData::create();
    loaded->loadAll();
    const Json::Value before = everything(*loaded);
    // The server's copy is not involved: every record but the player's saves and reloads.
    const std::shared_ptr<StoreBase> saved[] = {
        loaded->getLastPuzzleData(), loaded->getDCLastPuzzleDatas(),
        loaded->getExtraData(),      loaded->getDailyChallengeData(),
        loaded->getSettingData(),    loaded->getPendingIAPRecords(),
        loaded->getGuideData()};
    for (const auto& record : saved) {
        if (!record->save()) {
            std::abort();
        }
    }
    auto reloaded = ClientStoreData::create();
    reloaded->loadAll();
    Json::Value after = everything(*reloaded);
    after["UserData"] = before["UserData"];
    if (after != before) {
        std::abort();
    }
    return 0;
}
