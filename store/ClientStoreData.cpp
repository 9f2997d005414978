/*
 * Builds the player's records and runs load, save and JSON transfer as loops over ordered lists of
 * them. The three list methods decide which records an operation touches and in what order, so the
 * loops know nothing about particular records. A new record has to be created in the constructor
 * and entered in each list it belongs to.
 */
#include "store/ClientStoreData.h"

#include "store/DCLastPuzzleDatas.h"
#include "store/DailyChallengeData.h"
#include "store/DisplaySettingData.h"
#include "store/ExtraData.h"
#include "store/GuideData.h"
#include "store/LastPuzzleData.h"
#include "store/PendingIAPRecords.h"
#include "store/SettingData.h"
#include "store/StoreJson.h"
#include "store/UserData.h"

std::shared_ptr<ClientStoreData> ClientStoreData::create() {
    return std::shared_ptr<ClientStoreData>(new ClientStoreData());
}

ClientStoreData::ClientStoreData()
    : lastPuzzleData_(LastPuzzleData::create()),
      dcLastPuzzleDatas_(DCLastPuzzleDatas::create()),
      userData_(UserData::create()),
      extraData_(ExtraData::create()),
      dailyChallengeData_(DailyChallengeData::create()),
      settingData_(SettingData::create()),
      pendingIAPRecords_(PendingIAPRecords::create()),
      guideData_(GuideData::create()),
      displaySettingData_(DisplaySettingData::create()) {
    // Runs in the body because both records must exist first. The puzzle states hold the progress
    // record only weakly, so this object's own pointer is what keeps it alive.
    dcLastPuzzleDatas_->followDayLevels(dailyChallengeData_);
}

// The pointers are borrowed from the shared members and stay valid only while this object lives.
std::vector<StoreBase*> ClientStoreData::slotOrder() const {
    return {lastPuzzleData_.get(),    dcLastPuzzleDatas_.get(),  userData_.get(),
            extraData_.get(),         dailyChallengeData_.get(), settingData_.get(),
            pendingIAPRecords_.get(), guideData_.get(),          displaySettingData_.get()};
}

// Differs from slotOrder in one place: the daily-challenge progress is saved before ExtraData.
std::vector<StoreBase*> ClientStoreData::saveOrder() const {
    return {lastPuzzleData_.get(),     dcLastPuzzleDatas_.get(), userData_.get(),
            dailyChallengeData_.get(), extraData_.get(),         settingData_.get(),
            pendingIAPRecords_.get(),  guideData_.get(),         displaySettingData_.get()};
}

// Shared by toJSON and parse, so what is written out is also what is read back; display settings
// are absent as well as pending purchases.
std::vector<StoreBase*> ClientStoreData::transferredRecords() const {
    return {lastPuzzleData_.get(),     dcLastPuzzleDatas_.get(), userData_.get(), extraData_.get(),
            dailyChallengeData_.get(), settingData_.get(),       guideData_.get()};
}

void ClientStoreData::loadAll() {
    for (StoreBase* record : slotOrder()) {
        record->load();
    }
}

void ClientStoreData::saveAll() {
    for (StoreBase* record : saveOrder()) {
        record->save();
    }
}

Json::Value ClientStoreData::toJSON() const {
    Json::Value value(Json::objectValue);
    for (const StoreBase* record : transferredRecords()) {
        value[record->getKey()] = record->toJSON();
    }
    return value;
}

// Changes no record outside transferredRecords, and calls no save itself: saveAll does that.
void ClientStoreData::parse(const Json::Value& value) {
    for (StoreBase* record : transferredRecords()) {
        record->parse(StoreJson::member(value, record->getKey().c_str()));
    }
}
