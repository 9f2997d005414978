#pragma once

#include <map>
#include <memory>
#include <string>

#include "libOrvSDK/core/OrvIAPListener.h"

// The game's listener for the store's purchase reports. Reports arrive on host threads, so
// each one only becomes a message on the game message queue; the message does the work on
// the main thread in the next frame. At start it asks the store for the shop's products.
class IAPLogic : public orvsdk::OrvIAPListener {
public:
    static std::shared_ptr<IAPLogic> create();

    // Asks the store for the product list.
    void init();
    // Asks the store for every product of the shop table; the handler drops a request while
    // an earlier one is unanswered.
    void requestProducts();
    // Starts the store's purchase flow for `productIdentifier`. Game thread.
    void purchase(const std::string& productIdentifier);

    // No effect in the game.
    void onReceivedProducts(const std::map<std::string, orvsdk::OrvIapProduct>& products) override;
    void onIAPTransactionRaiseOn() override;
    void onIAPTransactionRaiseOff() override;

    void onIAPLocalFinished(const std::string& orderId, const std::string& identifier) override;
    void onIAPSuccess(const std::string& orderId, const std::string& identifier,
                      const std::string& text) override;
    void onIAPFailed(const std::string& identifier) override;
    void onIAPCancelled(const std::string& identifier) override;
    void onIAPError(const std::string& text) override;

    // Takes the waiting indicator of a running purchase down. Main thread only.
    static void hideWaiting();

private:
    void queueFailure(const std::string& text);
};
