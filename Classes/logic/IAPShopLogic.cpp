/*
 * Looks purchases up in the shop table and books them in the player's records. buyById() turns a
 * row id into a store identifier for the purchase logic; deliverOrder() wraps the grant of
 * onBuySucc() in a store transaction, and onVerifySucc() later needs the record that this delivery
 * left. Inside, products are addressed by table line, the zero-based row position, which is a
 * different number from the row id.
 */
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

// Checks no bounds, and a negative line would become a huge unsigned one. Callers pass a line from
// a loop over the rows, from lineOf(), or one they have checked.
const FIELD* lineAt(const CDataTable& table, int line) {
    return table.GetLineByLineNo(static_cast<unsigned>(line));
}

// Compares the whole text, case included. The type cell must hold a text, since strcmp() on a null
// pointer is undefined.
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

const CDataTable* IAPShopLogic::table() {
    const CDataTable* shop =
        Singleton<CTableSystem>::GetInstancePtr()->GetTableById(TableManager::IAP_SHOP);
    if (shop == nullptr || shop->GetColCount() < IapShopColumn::COUNT) {
        QX_LOG_MISSING_ROW();
        return nullptr;
    }
    return shop;
}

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
        // Has to end here, because the return below would otherwise read through the end iterator.
        QX_FATAL_ARG("platform", platform, "no product column for this purchase platform");
    }
    return column->second;
}

std::map<std::string, int> IAPShopLogic::productLines() const {
    std::map<std::string, int> lines;
    const CDataTable* shop = table();
    if (shop == nullptr) {
        return lines;
    }
    const int column = getIdentifierColId();
    for (int line = 0; line < shop->GetRowCount(); ++line) {
        lines.emplace(lineAt(*shop, line)[column].pString, line);
    }
    return lines;
}

int IAPShopLogic::lineOf(const std::string& identifier) const {
    // The map is built anew for each lookup, so a line is good only until the table is reloaded
    // and should not be kept. Not found is -1 because 0 is a valid line.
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
    const CDataTable* shop = table();
    if (shop == nullptr || line < 0 || line >= shop->GetRowCount()) {
        QX_LOG_MISSING_ROW();
        return nullptr;
    }
    return lineAt(*shop, line);
}

const FIELD* IAPShopLogic::rowOfId(int id) {
    const CDataTable* shop = table();
    const FIELD* row = shop != nullptr ? shop->GetlineById(id) : nullptr;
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
    // table() was readable a moment ago, when lineOf() found the line in it, so its result is used
    // without a null test.
    const FIELD* row = lineAt(*table(), line);
    std::shared_ptr<UserData> user = store()->getUserData();
    // The records change before the events go out, so a listener that reads the player's cash sees
    // the new amount.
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
    // The test goes by order and not by product, so buying the same pack twice under two order ids
    // grants it twice.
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
    // On false nothing has been granted, so leaving without a commit loses no purchase. On success
    // the purchase events have already gone out by the time the commit below runs.
    if (!onBuySucc(identifier)) {
        return false;
    }
    // Marked only after the grant went through, so an order for an unknown product stays unmarked
    // and a later report can still deliver it.
    records->setGranted(orderId, identifier);
    // The result speaks of the grant and not of the save: after a failed commit it is still true.
    if (!transaction.commit()) {
        logger().error("the delivery of transaction [%s] could not be saved", orderId.c_str());
    }
    return true;
}

void IAPShopLogic::onVerifySucc(const std::string& orderId, const std::string& identifier) {
    const int line = lineOf(identifier);
    if (line < 0) {
        logger().warn("a confirmed purchase of the unknown product [%s] is not reported",
                      identifier.c_str());
        return;
    }
    // An unknown product has returned before this call and so leaves the order unconfirmed. The
    // result of markConfirmed() is what limits the event to once per order.
    if (!store()->getPendingIAPRecords()->markConfirmed(orderId)) {
        logger().warn(
            "the confirmation of transaction [%s] follows no new delivery; it is not reported",
            orderId.c_str());
        return;
    }
    ParamGameEvent verified(GameEvent::GE_IAP_VERIFY_SUCC);
    verified.ints = {line};
    GameEvent::dispatch(verified);
}

int IAPShopLogic::boughtValue(int line) const {
    const FIELD* row = lineAt(*table(), line);
    if (isOfferKind(row)) {
        // -1 cannot be mistaken for a line or a donation index, as both start at 0.
        return -1;
    }
    return isKind(row, kDonate) ? getDonateIdx(line) : line;
}

std::vector<int> IAPShopLogic::getDonateIds() const {
    std::vector<int> ids;
    const CDataTable* shop = table();
    for (int line = 0; shop != nullptr && line < shop->GetRowCount(); ++line) {
        const FIELD* row = lineAt(*shop, line);
        if (isKind(row, kDonate)) {
            ids.push_back(row[IapShopColumn::ID].iValue);
        }
    }
    return ids;
}

int IAPShopLogic::getDonateIdx(int lineNumber) const {
    const CDataTable* shop = table();
    int index = 0;
    for (int line = 0; shop != nullptr && line < shop->GetRowCount(); ++line) {
        if (!isKind(lineAt(*shop, line), kDonate)) {
            continue;
        }
        if (line == lineNumber) {
            return index;
        }
        ++index;
    }
    // No return follows, so this must not come back. A missing table ends here too, since the loop
    // then never runs.
    QX_FATAL_ARG("lineNumber", std::to_string(lineNumber), "idx is not doateIdx");
}

bool IAPShopLogic::isShowNoAd() const {
    const int level = store()->getUserData()->getLevel();
    const auto config = GameConfig::getInstacne();
    // Either threshold is enough, so the lower one decides: with adLevel 20 and bannerAdLevel 12,
    // the mark appears from level 12.
    return level >= config->getInt("adLevel") || level >= config->getInt("bannerAdLevel");
}
