#pragma once

class LocalStorageLogic;

// Groups record saves so that they reach the store together or not at all: the transaction
// begins with the object and is abandoned when it goes out of scope without `commit`.
class StoreTransaction {
public:
    // On the process-wide store.
    StoreTransaction();
    explicit StoreTransaction(LocalStorageLogic& storage);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // True when every write since the start is in the store.
    bool commit();

private:
    LocalStorageLogic& storage_;
    bool open_ = false;
};
