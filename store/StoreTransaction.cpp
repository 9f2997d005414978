/*
 * Begins a store transaction on construction and rolls it back on destruction unless commit() was
 * called; if begin() fails, commit() returns false and nothing is rolled back.
 */
#include "store/StoreTransaction.h"

#include "common/CommonLogic.h"
#include "common/LocalStorageLogic.h"

StoreTransaction::StoreTransaction()
    : StoreTransaction(*CommonLogic::getInstance()->getLocalStorageLogic()) {}

StoreTransaction::StoreTransaction(LocalStorageLogic& storage)
    : storage_(storage), open_(storage.begin()) {}

StoreTransaction::~StoreTransaction() {
    if (open_) {
        storage_.rollback();
    }
}

bool StoreTransaction::commit() {
    if (!open_) {
        return false;
    }
    // Cleared first, so the destructor does not roll back after a commit attempt.
    open_ = false;
    return storage_.commit();
}
