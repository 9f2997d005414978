#pragma once

#include <optional>
#include <string>

class ParamGameEvent;

// A gain of cash that a reward or purchase event reports, as every tracker names it: the
// amount, the kind of gain ("iap", "chapter", "daily", "extra", "bonus", "dc", "rate",
// "video", "init") and its detail. One decoding shared by the trackers, so that the server,
// Firebase and TalkingData always report a gain with the same type and detail.
struct CashChange {
    int cash = 0;
    std::string type;
    std::string param;

    // The gain `event` reports; nothing for an id that reports none, or for a purchase whose
    // row the shop table lacks (logged).
    static std::optional<CashChange> fromReward(const ParamGameEvent& event);
};
