/*
 * Handling the message logs the product id, then passes order id and product id to the shop
 * logic's onVerifySucc; m_strText plays no part in it.
 */
#include "base/QXIAPSucceedMessage.h"

#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "logic/IAPShopLogic.h"
#include "logic/LogicManager.h"

namespace {

const Logger& logger() {
    static const Logger instance("QXIAPSucceedMessage");
    return instance;
}

}  // namespace

void QXIAPSucceedMessage::Handle() {
    logger().info("QXIAPSucceedMessage::Handle m_strProductID:%s", m_strProductID.c_str());
    GameRuntime::GetInstance()->getLogicManager()->getIAPShopLogic()->onVerifySucc(m_strOrderID,
                                                                                   m_strProductID);
}
