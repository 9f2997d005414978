#include "logic/IAPShopLogic.h"

#include <cstring>

#include "Platform/QXPlatformUtil.h"
#include "base/CashBuyEvent.h"
#include "base/FatalAssert.h"
#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "base/ParamGameEvent.h"
#include "libOrvSDK/core/OrvEventManager.h"
#include "logic/IAPLogic.h"
#include "logic/LogicManager.h"
#include "logic/MissingRowLog.h"
#include "store/ClientStoreData.h"
#include "store/PendingIAPRecords.h"
#include "store/StoreTransaction.h"
#include "store/UserData.h"
#include "table/CTableSystem.h"
#include "table/GameConfig.h"
#include "table/TableColumns.h"
#include "table/TableManager.h"

namespace {

const Logger& logger() {
    static const Logger instance("IAPShopLogic");
    return instance;
}

constexpr const char* kDonate = "donate";

// The shop table, or null (logged) when it is missing or too narrow to read.
const CDataTable* shopTable() {
    const CDataTable* table =
        Singleton<CTableSystem>::GetInstancePtr()->GetTableById(TableManager::IAP_SHOP);
    if (table == nullptr || table->GetColCount() < IapShopColumn::COUNT) {
        QX_LOG_MISSING_ROW();
        return nullptr;
    }
    return table;
}

const FIELD* lineAt(const CDataTable& table, int line) {
    return table.GetLineByLineNo(static_cast<unsigned>(line));
}

bool isKind(const FIELD* row, const char* kind) {
    return std::strcmp(row[IapShopColumn::TYPE].pString, kind) == 0;
}

bool isOfferKind(const FIELD* row) {
    return isKind(row, "beginner") || isKind(row, "sale");
}

std::shared_ptr<ClientStoreData> store() {
    return GameRuntime::GetInstance()->getClientStoreData();
}

}  // namespace

std::shared_ptr<IAPShopLogic> IAPShopLogic::create() {
    return std::shared_ptr<IAPShopLogic>(new IAPShopLogic());
}

int IAPShopLogic::getIdentifierColId() const {
    static const std::map<std::string, int> columns = {
        {"ios", IapShopColumn::IOS_ID},
        {"GooglePlay", IapShopColumn::GOOGLE_PLAY_ID},
        {"Amazon", IapShopColumn::AMAZON_ID}};
    const std::string platform = QXPlatformUtil::GetIapPlatform();
    const auto column = columns.find(platform);
    if (column == columns.end()) {
        QX_FATAL_ARG("platform", platform, "no product column for this purchase platform");
    }
    return column->second;
}

std::map<std::string, int> IAPShopLogic::productLines() const {
    std::map<std::string, int> lines;
    const CDataTable* table = shopTable();
    if (table == nullptr) {
        return lines;
    }
    const int column = getIdentifierColId();
    for (int line = 0; line < table->GetRowCount(); ++line) {
        lines.emplace(lineAt(*table, line)[column].pString, line);
    }
    return lines;
}

int IAPShopLogic::lineOf(const std::string& identifier) const {
    const std::map<std::string, int> lines = productLines();
    const auto found = lines.find(identifier);
    return found != lines.end() ? found->second : -1;
}

std::vector<std::string> IAPShopLogic::getAllProductIds() const {
    std::vector<std::string> identifiers;
    for (const auto& [identifier, line] : productLines()) {
        identifiers.push_back(identifier);
    }
    return identifiers;
}

const FIELD* IAPShopLogic::rowAtLine(int line) {
    const CDataTable* table = shopTable();
    if (table == nullptr || line < 0 || line >= table->GetRowCount()) {
        QX_LOG_MISSING_ROW();
        return nullptr;
    }
    return lineAt(*table, line);
}

const FIELD* IAPShopLogic::rowOfId(int id) {
    const CDataTable* table = shopTable();
    const FIELD* row = table != nullptr ? table->GetlineById(id) : nullptr;
    if (row == nullptr) {
        QX_LOG_MISSING_ROW();
    }
    return row;
}

void IAPShopLogic::buyById(int rowId) {
    const FIELD* row = rowOfId(rowId);
    if (row == nullptr) {
        return;
    }
    GameRuntime::GetInstance()->getLogicManager()->getIAPLogic()->purchase(
        row[getIdentifierColId()].pString);
}

bool IAPShopLogic::onBuySucc(const std::string& identifier) {
    const int line = lineOf(identifier);
    if (line < 0) {
        logger().warn("a completed purchase of the unknown product [%s] grants nothing",
                      identifier.c_str());
        return false;
    }
    const FIELD* row = lineAt(*shopTable(), line);
    std::shared_ptr<UserData> user = store()->getUserData();
    user->setBought(true);
    user->addCash(row[IapShopColumn::CASH].iValue);
    OrvEventManager::GetInstance()->DispatchEvent(CashBuyEvent(boughtValue(line)));
    ParamGameEvent bought(GameEvent::GE_IAP_SUCC);
    bought.ints = {line};
    GameEvent::dispatch(bought);
    return true;
}

bool IAPShopLogic::deliverOrder(const std::string& orderId, const std::string& identifier) {
    std::shared_ptr<PendingIAPRecords> records = store()->getPendingIAPRecords();
    if (records->isGranted(orderId)) {
        logger().warn(
            "the transaction [%s] was delivered before; the repeated report grants "
            "nothing",
            orderId.c_str());
        return false;
    }
    // The grant and its mark reach the store together: a crash in between can neither lose
    // the product nor deliver it a second time at the next start.
    StoreTransaction transaction;
    if (!onBuySucc(identifier)) {
        return false;
    }
    records->setGranted(orderId, identifier);
    if (!transaction.commit()) {
        logger().error("the delivery of transaction [%s] could not be saved", orderId.c_str());
    }
    return true;
}

void IAPShopLogic::onVerifySucc(const std::string& identifier) {
    const int line = lineOf(identifier);
    if (line < 0) {
        logger().warn("a confirmed purchase of the unknown product [%s] is not reported",
                      identifier.c_str());
        return;
    }
    ParamGameEvent verified(GameEvent::GE_IAP_VERIFY_SUCC);
    verified.ints = {line};
    GameEvent::dispatch(verified);
}

int IAPShopLogic::boughtValue(int line) const {
    const FIELD* row = lineAt(*shopTable(), line);
    if (isOfferKind(row)) {
        return -1;
    }
    return isKind(row, kDonate) ? getDonateIdx(line) : line;
}

std::vector<int> IAPShopLogic::getDonateIds() const {
    std::vector<int> ids;
    const CDataTable* table = shopTable();
    for (int line = 0; table != nullptr && line < table->GetRowCount(); ++line) {
        const FIELD* row = lineAt(*table, line);
        if (isKind(row, kDonate)) {
            ids.push_back(row[IapShopColumn::ID].iValue);
        }
    }
    return ids;
}

int IAPShopLogic::getDonateIdx(int lineNumber) const {
    const CDataTable* table = shopTable();
    int index = 0;
    for (int line = 0; table != nullptr && line < table->GetRowCount(); ++line) {
        if (!isKind(lineAt(*table, line), kDonate)) {
            continue;
        }
        if (line == lineNumber) {
            return index;
        }
        ++index;
    }
    QX_FATAL_ARG("lineNumber", std::to_string(lineNumber), "idx is not doateIdx");
}

bool IAPShopLogic::isShowNoAd() const {
    const int level = store()->getUserData()->getLevel();
    const auto config = GameConfig::getInstacne();
    return level >= config->getInt("adLevel") || level >= config->getInt("bannerAdLevel");
}
