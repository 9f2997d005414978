/*
 * Holds purchase orders in a map keyed by transaction id and turns that map into a JSON object and
 * back. An order passes through two flags: setGranted marks the product as delivered, and
 * markConfirmed succeeds only after that and only while its own flag is still unset. Both save at
 * once, while addRecord and delRecord leave saving to the caller.
 */
#include "store/PendingIAPRecords.h"

#include "store/StoreJson.h"

std::shared_ptr<PendingIAPRecords> PendingIAPRecords::create() {
    return std::make_shared<PendingIAPRecords>();
}

void PendingIAPRecords::reset() {
    StoreBase::reset();
    records_.clear();
}

Json::Value PendingIAPRecords::toJSON() const {
    Json::Value value(Json::objectValue);
    for (const auto& [id, record] : records_) {
        Json::Value member(Json::objectValue);
        member["transactionId"] = record.transactionId;
        member["productId"] = record.productId;
        member["receipt"] = record.receipt;
        member["granted"] = record.granted;
        member["confirmed"] = record.confirmed;
        value[id] = member;
    }
    return value;
}

// The member name is the transaction id; a member that is no object is no record. A delivered
// order kept before confirmations were marked had its confirmation reported every time, so a
// missing mark on it reads as reported.
void PendingIAPRecords::parse(const Json::Value& value) {
    records_.clear();
    if (!value.isObject()) {
        return;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!it->isObject()) {
            continue;
        }
        Record record;
        // The id comes from the member name; the "transactionId" that toJSON also writes inside
        // the member is not read back.
        record.transactionId = it.name();
        record.productId = StoreJson::readString(*it, "productId");
        record.receipt = StoreJson::readString(*it, "receipt");
        record.granted = StoreJson::readBool(*it, "granted");
        // An absent mark and a null one both count as missing: {"granted": true} loads as
        // confirmed, while {"granted": true, "confirmed": false} can still be confirmed.
        record.confirmed = StoreJson::member(*it, "confirmed").isNull()
                               ? record.granted
                               : StoreJson::readBool(*it, "confirmed");
        records_[record.transactionId] = record;
    }
}

void PendingIAPRecords::addRecord(const Record& record) {
    records_[record.transactionId] = record;
}

// This drops the granted mark too, so isGranted answers false for the id afterwards. An unknown id
// changes nothing.
void PendingIAPRecords::delRecord(const std::string& transactionId) {
    records_.erase(transactionId);
}

std::vector<PendingIAPRecords::Record> PendingIAPRecords::getRecords() const {
    std::vector<Record> records;
    records.reserve(records_.size());
    for (const auto& [id, record] : records_) {
        records.push_back(record);
    }
    return records;
}

bool PendingIAPRecords::isGranted(const std::string& transactionId) const {
    auto found = records_.find(transactionId);
    return found != records_.end() && found->second.granted;
}

void PendingIAPRecords::setGranted(const std::string& transactionId, const std::string& productId) {
    // For an unknown id this inserts a blank record, which is why the id is filled in next. An
    // existing record keeps its receipt, its confirmed mark and a product id that is not empty.
    Record& record = records_[transactionId];
    record.transactionId = transactionId;
    if (record.productId.empty()) {
        record.productId = productId;
    }
    record.granted = true;
    save();
}

bool PendingIAPRecords::markConfirmed(const std::string& transactionId) {
    auto found = records_.find(transactionId);
    if (found == records_.end() || !found->second.granted || found->second.confirmed) {
        return false;
    }
    found->second.confirmed = true;
    // The result tells the caller that the mark is new, not that this save succeeded.
    save();
    return true;
}
