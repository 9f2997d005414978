#pragma once

#include <string>

#include "base/IGameMessage.h"

// A purchase the store has completed on the device: the player gets the product on the main
// thread.
class QXIAPLocalFinished : public IGameMessage {
public:
    QXIAPLocalFinished(std::string transaction, std::string productId)
        : m_strTransaction(std::move(transaction)), m_strProductID(std::move(productId)) {}

    void Handle() override;

private:
    std::string m_strTransaction;
    std::string m_strProductID;
};
