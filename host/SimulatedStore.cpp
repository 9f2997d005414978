/*
 * Answers product requests and purchases as a store would, with delayed reports from a worker
 * thread. A purchase is looked up in the catalogue, gets a fresh transaction, passes through the
 * confirmation if there is one, and ends in the reports that the script's answer calls for. The
 * script, the order counter and the random source are shared between calls and used under the
 * mutex.
 */
#include "host/SimulatedStore.h"

#include <cinttypes>
#include <cstdio>
#include <memory>

#include "base/QXClock.h"

SimulatedStore::SimulatedStore(std::function<Catalogue()> catalogue, Reports reports,
                               std::uint64_t seed)
    : catalogue_(std::move(catalogue)), reports_(std::move(reports)), random_(seed) {}

void SimulatedStore::setScript(const Script& script) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_ = script;
}

void SimulatedStore::requestProducts(const std::vector<std::string>& identifiers) {
    const Catalogue known = catalogue_();
    auto answer = std::make_shared<Catalogue>();
    // Unknown identifiers are left out of the answer, not reported as errors.
    for (const std::string& identifier : identifiers) {
        const auto product = known.find(identifier);
        if (product != known.end()) {
            answer->insert(*product);
        }
    }
    std::chrono::milliseconds delay;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        delay = script_.delay;
    }
    // The shared pointer in the task keeps the answer alive until the report is made; the receiver
    // gets a pointer it does not own.
    worker_.post(delay, [this, answer] { reports_.products(answer.get()); });
}

void SimulatedStore::buy(const std::string& identifier) {
    const Catalogue known = catalogue_();
    const auto product = known.find(identifier);
    Script script;
    orvsdk::OrvIapTransaction transaction;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A copy, so a script set while the confirmation is open does not alter this purchase.
        script = script_;
        transaction = newTransaction(identifier);
    }
    // An unknown product fails whatever the script says, and the player is not asked to confirm
    // it.
    if (product == known.end()) {
        script.answer = Answer::Failed;
    } else if (confirm_) {
        confirm_(product->second, [this, script, transaction](bool buy) mutable {
            if (!buy) {
                script.answer = Answer::Cancelled;
            }
            reportTransaction(script, transaction);
        });
        return;
    }
    reportTransaction(script, transaction);
}

// An order id in the store's usual shape, unique by its sequence number, and a receipt that
// carries the order, the product, the purchase time and a random purchase token.
orvsdk::OrvIapTransaction SimulatedStore::newTransaction(const std::string& identifier) {
    ++orders_;
    const std::uint64_t a = random_();
    const std::uint64_t b = random_();
    char orderId[40];
    // For a = 123456789012 and order 7 this gives GPA.9012-5678-1234-00007.
    std::snprintf(orderId, sizeof orderId, "GPA.%04u-%04u-%04u-%05d",
                  static_cast<unsigned>(a % 10000), static_cast<unsigned>(a / 10000 % 10000),
                  static_cast<unsigned>(a / 100000000 % 10000), orders_);
    char token[40];
    std::snprintf(token, sizeof token, "%016" PRIx64 "%016" PRIx64, a, b);
    const long long purchaseTimeMs = static_cast<long long>(QXClock::now()) * 1000;
    orvsdk::OrvIapTransaction transaction;
    transaction.orderId = orderId;
    transaction.sku = identifier;
    transaction.receipt = "{\"orderId\":\"" + transaction.orderId + "\",\"productId\":\"" +
                          identifier + "\",\"purchaseTime\":" + std::to_string(purchaseTimeMs) +
                          ",\"purchaseToken\":\"" + token + "\"}";
    return transaction;
}

void SimulatedStore::reportTransaction(const Script& script,
                                       const orvsdk::OrvIapTransaction& transaction) {
    switch (script.answer) {
        case Answer::Verified:
            worker_.post(script.delay,
                         [this, transaction] { reports_.completedLocally(transaction); });
            // Posted with the same delay, so completion coming before verification rests on the
            // worker keeping the posting order.
            worker_.post(script.delay, [this, transaction] { reports_.verified(transaction); });
            if (script.replayCompleted) {
                // The same transaction again, with its order id and token unchanged, as a repeat
                // delivery of one purchase.
                worker_.post(script.delay,
                             [this, transaction] { reports_.completedLocally(transaction); });
                worker_.post(script.delay, [this, transaction] { reports_.verified(transaction); });
            }
            break;
        case Answer::Failed:
            // The pointer is to the task's own copy, so the receiver may use it only during the
            // call.
            worker_.post(script.delay, [this, transaction] { reports_.failed(&transaction); });
            break;
        case Answer::Cancelled:
            worker_.post(script.delay, [this, transaction] { reports_.cancelled(&transaction); });
            break;
    }
}
