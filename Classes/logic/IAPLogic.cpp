/*
 * Passes purchase requests to the SDK's store handler and turns its reports into messages for the
 * game's queue. purchase() puts the waiting indicator up, and a local finish, failure,
 * cancellation or error queues its removal; the success report queues just its own message.
 */
#include "logic/IAPLogic.h"

#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "base/QXCustomMessage.h"
#include "base/QXGameMessages.h"
#include "base/QXIAPFailMessage.h"
#include "base/QXIAPLocalFinished.h"
#include "base/QXIAPSucceedMessage.h"
#include "libOrvSDK/core/OrvIapHandler.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "logic/IAPShopLogic.h"
#include "logic/LogicManager.h"
#include "view/common/CCBDialogManager.h"

namespace {

const Logger& logger() {
    static const Logger instance("IAPLogic");
    return instance;
}

// Called from the store's callbacks, so the queue has to accept messages from threads other than
// the main one.
void post(std::shared_ptr<IGameMessage> message) {
    GameRuntime::GetInstance()->getGameMessages().AddMessage(std::move(message));
}

}  // namespace

std::shared_ptr<IAPLogic> IAPLogic::create() {
    return std::make_shared<IAPLogic>();
}

void IAPLogic::init() {
    requestProducts();
}

void IAPLogic::requestProducts() {
    // The shop logic is reached through the runtime, so the runtime must already hold the logic
    // manager. Without a shop table the id list is empty and the request names no product.
    OrvSDKUtil::getInstance()->GetIAPHandler()->RequestProducts(
        GameRuntime::GetInstance()->getLogicManager()->getIAPShopLogic()->getAllProductIds());
}

// The waiting indicator holds the screen still until the store's report takes it down (or it
// times out), so a second purchase cannot start while one runs.
void IAPLogic::purchase(const std::string& productIdentifier) {
    CCBDialogManager::ShowWaitingLayer();
    OrvSDKUtil::getInstance()->GetIAPHandler()->BuyProduct(productIdentifier);
}

void IAPLogic::onReceivedProducts(const std::map<std::string, orvsdk::OrvIapProduct>&) {}

void IAPLogic::onIAPTransactionRaiseOn() {}

void IAPLogic::onIAPTransactionRaiseOff() {}

void IAPLogic::onIAPLocalFinished(const std::string& orderId, const std::string& identifier) {
    logger().info("IAPLogic::onIAPLocalFinished");
    // Queued ahead of the removal of the indicator, so in a queue worked in order the finished
    // purchase is handled while the screen is still held.
    post(std::make_shared<QXIAPLocalFinished>(orderId, identifier));
    // The indicator is part of the screen, so it comes down on the main thread too.
    post(std::make_shared<QXCustomMessage>(&IAPLogic::hideWaiting));
}

void IAPLogic::onIAPSuccess(const std::string& orderId, const std::string& identifier,
                            const std::string& text) {
    logger().info("IAPLogic::onIAPSuccess");
    post(std::make_shared<QXIAPSucceedMessage>(orderId, identifier, text));
}

void IAPLogic::onIAPFailed(const std::string& identifier) {
    queueFailure(identifier);
}

void IAPLogic::onIAPCancelled(const std::string& identifier) {
    // A cancellation takes the same path as a failure with the same identifier, so the receiver of
    // the message cannot tell the two apart.
    queueFailure(identifier);
}

void IAPLogic::onIAPError(const std::string& text) {
    // Here the string is the store's text and not a product identifier, so code behind the failure
    // message must not look it up as a product.
    queueFailure(text);
}

void IAPLogic::queueFailure(const std::string& text) {
    // hideWaiting() is handed over and not called, because this runs on the reporting thread.
    // Being static, it needs no pointer to this object when the message runs later.
    post(std::make_shared<QXIAPFailMessage>(text, &IAPLogic::hideWaiting));
}

void IAPLogic::hideWaiting() {
    CCBDialogManager::HideWaitingLayer();
}
