#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/StoreBase.h"

// Store purchases by transaction (order) id: those still awaiting completion, and those whose
// product has already been delivered, so that a store reporting the same order again (a
// repeated callback, a restart in between) never pays twice. The stored value stays a plain
// JSON object with one readable member per order, named by its id. Adding and removing
// records change memory only (the record set is written with the other records); marking an
// order as granted, or its confirmation as reported, saves at once, because those marks must
// survive the game being closed.
class PendingIAPRecords : public StoreBase {
public:
    struct Record {
        std::string transactionId;
        std::string productId;
        std::string receipt;
        // The order's product has been delivered.
        bool granted = false;
        // The store's confirmation of the delivered order has been reported (the purchase
        // event the trackers count as revenue), so a repeated confirmation reports nothing.
        bool confirmed = false;

        bool operator==(const Record&) const = default;
    };

    static std::shared_ptr<PendingIAPRecords> create();

    void reset() override;
    std::string getKey() const override { return "PendingIAPRecords"; }
    Json::Value toJSON() const override;
    void parse(const Json::Value& value) override;

    // Keeps the record under its transaction id, replacing any.
    void addRecord(const Record& record);
    void delRecord(const std::string& transactionId);
    // Every record, in ascending transaction-id order.
    std::vector<Record> getRecords() const;

    // Whether the order's product has been delivered already.
    bool isGranted(const std::string& transactionId) const;
    // Marks the order as delivered (adding it when unknown) and saves.
    void setGranted(const std::string& transactionId, const std::string& productId);
    // Marks the delivered order's confirmation as reported and saves. False, and nothing
    // changes, when the order was not delivered or its confirmation was marked before.
    bool markConfirmed(const std::string& transactionId);

private:
    std::map<std::string, Record> records_;
};
