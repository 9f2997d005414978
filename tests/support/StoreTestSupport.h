#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "common/CommonLogic.h"
#include "common/LocalStorageLogic.h"
#include "engine/services/Files.h"
#include "network/GameNetwork.h"
#include "store/StoreBase.h"
#include "store/StoreNotice.h"
#include "support/SavedFileSettings.h"
#include "support/TempDir.h"

namespace testsupport {

// A small record with a text and a number, for exercising the store framework.
class NoteRecord : public StoreBase {
public:
    explicit NoteRecord(bool toServer = false) : toServer_(toServer) {}

    std::string getKey() const override { return "NoteRecord"; }
    Json::Value toJSON() const override {
        Json::Value value(Json::objectValue);
        value["text"] = text;
        value["count"] = count;
        return value;
    }
    void parse(const Json::Value& value) override {
        text = value["text"].asString();
        count = value["count"].asInt();
    }
    bool isSaveToServer() const override { return toServer_; }

    std::string text;
    int count = 0;

private:
    bool toServer_;
};

// Runs each test on the process-wide store, opened in this suite's temporary writable
// directory (whatever another test left the file service or the store pointed at) and emptied
// before every test, with known cipher keys. The file service's settings are put back after
// the suite.
class StoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static TempDir writable("store-writable");
        savedFiles() = std::make_unique<SavedFileSettings>();
        ASSERT_TRUE(eg::Files::instance().setWritablePath(writable.path().string()));
        const std::string database = writable.file(LocalStorageLogic::FILE_NAME);
        if (storage().path() != database) {
            storage().free();
            storage().init(database);
        }
        ASSERT_TRUE(storage().isOpen());
        ASSERT_EQ(storage().path(), database);
    }
    static void TearDownTestSuite() { savedFiles().reset(); }
    void SetUp() override {
        AppConfig::SECURITY_DEFAULT_KEY = "Q7m2Xv9LpA4tR8kZ";
        AppConfig::SECURITY_STORAGE_KEY = "test-storage-key";
        storage().clear();
        StoreNotice::shared().reset();
    }
    static LocalStorageLogic& storage() {
        return *CommonLogic::getInstance()->getLocalStorageLogic();
    }
    // The deciphered stored value of `key`, or "<none>".
    static std::string stored(const std::string& key) {
        StoreBase::setSecurityKey();
        std::string text;
        return storage().getValue(key, text) ? text : "<none>";
    }
    static std::unique_ptr<SavedFileSettings>& savedFiles() {
        static std::unique_ptr<SavedFileSettings> settings;
        return settings;
    }
    // Stores `text` under `key` as a record's save would.
    static void store(const std::string& key, const std::string& text) {
        StoreBase::setSecurityKey();
        storage().setValue(key, text);
    }
};

// The messages of the server saves of `key` waiting in the game's request queue.
inline std::vector<Json::Value> waitingSaves(const std::string& key) {
    std::vector<Json::Value> found;
    for (const auto& request : GameNetwork::getInstance()->queuedRequests()) {
        if (request.route == "save" && request.msg["key"].asString() == key) {
            found.push_back(request.msg);
        }
    }
    return found;
}

}  // namespace testsupport
