#pragma once

#include <string>

#include "base/IGameMessage.h"

// A purchase the store has verified: its order and product reported to the shop on the main
// thread. The third text belongs to the purchase layer and is only kept.
class QXIAPSucceedMessage : public IGameMessage {
public:
    QXIAPSucceedMessage(std::string orderId, std::string productId, std::string text)
        : m_strOrderID(std::move(orderId)),
          m_strProductID(std::move(productId)),
          m_strText(std::move(text)) {}

    void Handle() override;

private:
    std::string m_strOrderID;
    std::string m_strProductID;
    std::string m_strText;
};
