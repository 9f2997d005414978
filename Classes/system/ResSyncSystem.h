#pragma once

#include <memory>

// Downloads newer data files from the game server and switches them in. Not written yet: it
// never has a new set to switch in and starts no download.
class ResSyncSystem {
public:
    static std::shared_ptr<ResSyncSystem> create();

    // Switches in a completely downloaded data set; true when one was switched in.
    bool switchToNewIfNeed();
    // Starts a background check for newer data files.
    void downloadIfNeed();
};
