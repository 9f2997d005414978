#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "host/DelayedWorker.h"
#include "libOrvSDK/core/OrvIapProduct.h"
#include "libOrvSDK/core/OrvIapTransaction.h"

// A store for the desktop, where there is none: it knows the shop's products, and a purchase
// follows a scripted answer instead of a payment sheet. Like a real store it answers later
// and from its own thread, so the game's path from a host thread to the game thread is the
// one a phone exercises. Order ids and receipts come from a seeded generator, so a run with a
// fixed seed reports the same sequence every time.
class SimulatedStore {
public:
    using Catalogue = std::map<std::string, orvsdk::OrvIapProduct>;

    enum class Answer {
        Verified,   // completed on the device, then confirmed
        Failed,     // the payment failed
        Cancelled,  // the player closed the payment sheet
    };

    struct Script {
        Answer answer = Answer::Verified;
        // After a verified purchase, the store reports the same completed and verified
        // transaction again (as stores do after a restart); the game must grant it, and count
        // it, only once.
        bool replayCompleted = false;
        std::chrono::milliseconds delay{300};
    };

    // Where the reports go; each is called on the store's thread.
    struct Reports {
        std::function<void(const Catalogue* products)> products;
        std::function<void(const orvsdk::OrvIapTransaction&)> completedLocally;
        std::function<void(const orvsdk::OrvIapTransaction&)> verified;
        std::function<void(const orvsdk::OrvIapTransaction*)> failed;
        std::function<void(const orvsdk::OrvIapTransaction*)> cancelled;
    };

    // Asks the player about `product`; `answer` runs once, on the game thread, with the choice.
    using Confirm = std::function<void(const orvsdk::OrvIapProduct& product,
                                       std::function<void(bool buy)> answer)>;

    // `catalogue` is read on the calling thread whenever products are asked for or bought.
    SimulatedStore(std::function<Catalogue()> catalogue, Reports reports, std::uint64_t seed);

    void setScript(const Script& script);
    // With a confirmation, a purchase first asks the player: "cancel" reports a cancelled
    // purchase, "buy" follows the script. Game thread.
    void setConfirm(Confirm confirm) { confirm_ = std::move(confirm); }
    // Answers, after the delay, with the requested products the catalogue has.
    void requestProducts(const std::vector<std::string>& identifiers);
    // Runs a purchase by the script; a product the catalogue lacks fails.
    void buy(const std::string& identifier);
    // Blocks until every report asked for so far has been made.
    void waitUntilIdle() { worker_.waitUntilIdle(); }
    // Every report asked for so far has been made.
    bool isIdle() { return worker_.isIdle(); }

private:
    orvsdk::OrvIapTransaction newTransaction(const std::string& identifier);
    void reportTransaction(const Script& script, const orvsdk::OrvIapTransaction& transaction);

    std::function<Catalogue()> catalogue_;
    Reports reports_;
    Confirm confirm_;
    std::mutex mutex_;
    Script script_;
    std::mt19937_64 random_;
    int orders_ = 0;
    // Last, so the thread stops before the reports it calls go away.
    DelayedWorker worker_;
};
