#include "store/ClientStoreData.h"

#include "store/SettingData.h"

std::shared_ptr<ClientStoreData> ClientStoreData::create() {
    return std::shared_ptr<ClientStoreData>(new ClientStoreData());
}

ClientStoreData::ClientStoreData() : settingData_(SettingData::create()) {}

std::vector<StoreBase*> ClientStoreData::slotOrder() const {
    return {settingData_.get()};
}

std::vector<StoreBase*> ClientStoreData::saveOrder() const {
    return {settingData_.get()};
}

std::vector<StoreBase*> ClientStoreData::transferredRecords() const {
    return {settingData_.get()};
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

void ClientStoreData::parse(const Json::Value& value) {
    for (StoreBase* record : transferredRecords()) {
        record->parse(value.isObject() ? value[record->getKey()] : Json::Value());
    }
}
