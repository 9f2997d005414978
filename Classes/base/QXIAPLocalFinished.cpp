/*
 * Delivers a purchased product when the message is handled, by passing the transaction and product
 * id to the shop logic.
 */
#include "base/QXIAPLocalFinished.h"

#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "logic/IAPShopLogic.h"
#include "logic/LogicManager.h"

namespace {

const Logger& logger() {
    static const Logger instance("QXIAPLocalFinished");
    return instance;
}

}  // namespace

void QXIAPLocalFinished::Handle() {
    logger().info("QXIAPLocalFinished::Handle m_strProductID:%s", m_strProductID.c_str());
    // GameRuntime::Update handles the queue after Init has created the logic manager, so the
    // pointer is used unchecked.
    GameRuntime::GetInstance()->getLogicManager()->getIAPShopLogic()->deliverOrder(m_strTransaction,
                                                                                   m_strProductID);
    logger().info("the transaction [%s] is finished locally. the player will get the product [%s].",
                  m_strTransaction.c_str(), m_strProductID.c_str());
}
