#pragma once

#include <string>

// What the player must be told about the store: that a saved value which could not be read
// was kept aside, or that saves keep failing. The records report here as it happens; the game
// shows each tip once, when a screen is up to show it.
class StoreNotice {
public:
    // Failed saves in a row before the player is told that progress is not being saved.
    static constexpr int FAILURES_BEFORE_TIP = 3;
    static constexpr const char* KEPT_TIP =
        "Some saved progress could not be read. A copy was kept in the game's data folder.";
    static constexpr const char* FAILING_TIP =
        "Your progress is not being saved. Check that the disk has free space.";

    static StoreNotice& shared();

    void recordKept();
    void saveFailed();
    // The store could not be opened: nothing this run does is saved.
    void storeInMemory();
    void saveSucceeded();
    // The next tip to show (each reported once); empty when there is nothing to tell.
    std::string takeTip();
    int failuresInARow() const { return failures_; }
    // Forgets everything reported (a new run, or a test).
    void reset();

private:
    bool keptPending_ = false;
    bool keptTold_ = false;
    bool memoryPending_ = false;
    bool failingPending_ = false;
    bool failingTold_ = false;
    int failures_ = 0;
};
