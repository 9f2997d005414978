#pragma once

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "libOrvSDK/core/OrvIapProduct.h"
#include "libOrvSDK/core/OrvIapTransaction.h"

namespace orvsdk {

class OrvIAPListener;

// The game's way into the host's store: it asks for product details and starts purchases on
// the game thread, and passes the store's reports (from any thread) on to the game's purchase
// listener unchanged. It keeps one product request in flight at a time, since the store
// answers every request with the full list.
class OrvIapHandler {
public:
    virtual ~OrvIapHandler() = default;

    // Connects to the host's store; false when there is no host to buy from.
    virtual bool Initialize();
    // Asks the store for these products; dropped while an earlier request is unanswered.
    virtual void RequestProducts(const std::vector<std::string>& identifiers);
    // Starts the store's purchase flow for `identifier`.
    virtual void BuyProduct(const std::string& identifier);

    // ---- reports from the host, any thread ----------------------------------------------
    // The store's answer to a product request; null when the request failed.
    void OnReceivedProducts(const std::map<std::string, OrvIapProduct>* products);
    void OnTransactionCompletedLocally(const OrvIapTransaction& transaction);
    void OnTransactionVerified(const OrvIapTransaction& transaction);
    // A null transaction (the store lost it) reports an empty identifier.
    void OnTransactionFailed(const OrvIapTransaction* transaction);
    void OnTransactionCancelled(const OrvIapTransaction* transaction);

    bool IsProductRequestPending() const { return productRequestPending_.load(); }

private:
    static OrvIAPListener* listener();

    std::atomic<bool> productRequestPending_{false};
};

}  // namespace orvsdk
