#pragma once

#include <json/json.h>

#include <memory>
#include <vector>

class DCLastPuzzleDatas;
class DailyChallengeData;
class DisplaySettingData;
class ExtraData;
class GuideData;
class LastPuzzleData;
class PendingIAPRecords;
class SettingData;
class StoreBase;
class UserData;

// The owner of the player's records: created once at start with every record at its
// defaults, it loads and saves them together and moves them as one JSON set (a player's data
// travelling through the server). Each record keeps its own storage key.
class ClientStoreData {
public:
    static std::shared_ptr<ClientStoreData> create();

    // Loads every record from the local store, in slot order.
    void loadAll();
    // Saves every record.
    void saveAll();
    // One member per record (named by its key) holding the record's JSON; purchases in
    // progress stay on the device and are left out.
    Json::Value toJSON() const;
    // The reverse of toJSON: each record parses the member named by its key (a missing
    // member leaves that record at its zero values).
    void parse(const Json::Value& value);

    std::shared_ptr<LastPuzzleData> getLastPuzzleData() const { return lastPuzzleData_; }
    std::shared_ptr<DCLastPuzzleDatas> getDCLastPuzzleDatas() const { return dcLastPuzzleDatas_; }
    std::shared_ptr<UserData> getUserData() const { return userData_; }
    std::shared_ptr<ExtraData> getExtraData() const { return extraData_; }
    std::shared_ptr<DailyChallengeData> getDailyChallengeData() const {
        return dailyChallengeData_;
    }
    std::shared_ptr<SettingData> getSettingData() const { return settingData_; }
    std::shared_ptr<PendingIAPRecords> getPendingIAPRecords() const { return pendingIAPRecords_; }
    std::shared_ptr<GuideData> getGuideData() const { return guideData_; }
    std::shared_ptr<DisplaySettingData> getDisplaySettingData() const {
        return displaySettingData_;
    }

private:
    ClientStoreData();

    std::vector<StoreBase*> slotOrder() const;
    std::vector<StoreBase*> saveOrder() const;
    // The records that travel in the combined set (pending purchases stay local).
    std::vector<StoreBase*> transferredRecords() const;

    // In slot order.
    std::shared_ptr<LastPuzzleData> lastPuzzleData_;
    std::shared_ptr<DCLastPuzzleDatas> dcLastPuzzleDatas_;
    std::shared_ptr<UserData> userData_;
    std::shared_ptr<ExtraData> extraData_;
    std::shared_ptr<DailyChallengeData> dailyChallengeData_;
    std::shared_ptr<SettingData> settingData_;
    std::shared_ptr<PendingIAPRecords> pendingIAPRecords_;
    std::shared_ptr<GuideData> guideData_;
    // Kept on this device only (not in the combined set).
    std::shared_ptr<DisplaySettingData> displaySettingData_;
};
