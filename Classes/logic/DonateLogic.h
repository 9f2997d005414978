#pragma once

#include <memory>

#include "libOrvSDK/core/OrvEventListener.h"

// Decides when the donation prompt comes: when a regular level listed for it starts, once per
// listed level, never after a donation and never while donations are switched off locally.
// The prompt waits in the pop-up queue behind any other prompt.
class DonateLogic : public OrvEventListener {
public:
    // The queued pop-up: "ccbs/donate_layer.ccbi".
    static constexpr const char* POP_UP = "donate";

    static std::shared_ptr<DonateLogic> create();

    // Checks whenever the puzzle screen is shown.
    void registerEvents();
    void unRegisterEvents();

    // Queues the donation prompt when it is due and marks its level as asked.
    void show();
    // A donation completed while the donation screen was open.
    void buySucc();
};
