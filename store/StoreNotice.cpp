#include "store/StoreNotice.h"

StoreNotice& StoreNotice::shared() {
    static StoreNotice instance;
    return instance;
}

// Told once per run, however many records or loads find unreadable values.
void StoreNotice::recordKept() {
    if (!keptTold_) {
        keptPending_ = true;
        keptTold_ = true;
    }
}

void StoreNotice::saveFailed() {
    if (++failures_ >= FAILURES_BEFORE_TIP && !failingTold_) {
        failingPending_ = true;
        failingTold_ = true;
    }
}

void StoreNotice::storeInMemory() {
    memoryPending_ = true;
}

// A save that works ends the run of failures; a later run is told again.
void StoreNotice::saveSucceeded() {
    failures_ = 0;
    failingTold_ = false;
    failingPending_ = false;
}

std::string StoreNotice::takeTip() {
    if (keptPending_) {
        keptPending_ = false;
        return KEPT_TIP;
    }
    if (memoryPending_ || failingPending_) {
        memoryPending_ = false;
        failingPending_ = false;
        return FAILING_TIP;
    }
    return {};
}

void StoreNotice::reset() {
    *this = StoreNotice();
}
