/*
 * Sends product requests and purchases to the installed host, and carries the store's reports back
 * to the game's purchase listener. The host and the listener are looked up for each call rather
 * than kept, so a change of either takes effect at once. The only state is the pending flag,
 * raised by a request and lowered by its answer or by a failure to send.
 */
#include "libOrvSDK/core/OrvIapHandler.h"

#include "libOrvSDK/core/OrvIAPListener.h"
#include "libOrvSDK/core/OrvLog.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "libOrvSDK/platform/OrvHost.h"

namespace orvsdk {

namespace {

constexpr int kInfo = 1;
constexpr int kWarn = 2;

// Returns a reference, so the empty fallback is static and outlives the call.
const std::string& skuOf(const OrvIapTransaction* transaction) {
    static const std::string none;
    return transaction != nullptr ? transaction->sku : none;
}

}  // namespace

bool OrvIapHandler::Initialize() {
    return OrvHost::Installed() != nullptr;
}

void OrvIapHandler::RequestProducts(const std::vector<std::string>& identifiers) {
    // exchange sets the flag and returns its old value in one atomic step, so of two simultaneous
    // callers only one sends. The other's identifiers are dropped, not queued.
    if (productRequestPending_.exchange(true)) {
        OrvLog(kWarn, "A product request has already been sent!");
        return;
    }
    OrvHost* host = OrvHost::Installed();
    if (host == nullptr || !host->getProductsInfo(identifiers)) {
        // No answer will come for a request that was not sent; without this reset, later ones
        // would be refused.
        productRequestPending_.store(false);
        OrvLog(kWarn, "Can not find method %s", "getProductsInfo");
    }
}

void OrvIapHandler::BuyProduct(const std::string& identifier) {
    OrvHost* host = OrvHost::Installed();
    if (host == nullptr || !host->purchase(identifier)) {
        OrvLog(kWarn, "Can not find method %s", "purchase");
        return;
    }
    OrvLog(kInfo, "Purchase of %s started", identifier.c_str());
}

void OrvIapHandler::OnReceivedProducts(const std::map<std::string, OrvIapProduct>* products) {
    // Cleared before the null check, so a failed answer also allows a new request, and before the
    // listener runs, so it may ask again from within its callback.
    productRequestPending_.store(false);
    if (products == nullptr) {
        OrvLog(kWarn, "Receive products failed with null product map");
        return;
    }
    if (OrvIAPListener* l = listener()) {
        l->onReceivedProducts(*products);
    }
}

void OrvIapHandler::OnTransactionCompletedLocally(const OrvIapTransaction& transaction) {
    if (OrvIAPListener* l = listener()) {
        l->onIAPLocalFinished(transaction.orderId, transaction.sku);
    }
}

void OrvIapHandler::OnTransactionVerified(const OrvIapTransaction& transaction) {
    if (OrvIAPListener* l = listener()) {
        l->onIAPSuccess(transaction.orderId, transaction.sku, transaction.receipt);
    }
}

void OrvIapHandler::OnTransactionFailed(const OrvIapTransaction* transaction) {
    if (OrvIAPListener* l = listener()) {
        l->onIAPFailed(skuOf(transaction));
    }
}

void OrvIapHandler::OnTransactionCancelled(const OrvIapTransaction* transaction) {
    if (OrvIAPListener* l = listener()) {
        l->onIAPCancelled(skuOf(transaction));
    }
}

// Callers must test the result: null means the report has nowhere to go, which is logged here once
// for all kinds of report.
OrvIAPListener* OrvIapHandler::listener() {
    OrvIAPListener* l = OrvSDKUtil::getInstance()->GetIAPListener();
    if (l == nullptr) {
        OrvLog(kWarn, "A store report arrived with no purchase listener; it is dropped");
    }
    return l;
}

}  // namespace orvsdk
