#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class CDataTable;
union FIELD;

// The shop's products (the shop table) and what a completed purchase is worth. It starts a
// purchase by the product's row id and grants a completed one: the player becomes a buyer and
// gets the product's cash, and the screens and offers hear of it through the purchase events.
// Store identifiers are those of the current purchase platform; an identifier the table does
// not hold grants nothing, and an order already delivered is never delivered again.
class IAPShopLogic {
public:
    static std::shared_ptr<IAPShopLogic> create();

    // The shop table's column with the store identifiers of the current purchase platform.
    int getIdentifierColId() const;
    // Every store identifier of the table, sorted, each once.
    std::vector<std::string> getAllProductIds() const;

    // Starts the store's purchase of the product with row id `rowId`; an id without a row is
    // logged and buys nothing.
    void buyById(int rowId);
    // Grants a completed purchase of `identifier`: buyer mark, cash, purchase events. False,
    // and nothing changes, when the table has no such product.
    bool onBuySucc(const std::string& identifier);
    // Grants the completed order `orderId` unless it was granted before, and keeps it as
    // granted in the same save as the grant. False when nothing was granted.
    bool deliverOrder(const std::string& orderId, const std::string& identifier);
    // The store confirmed the order `orderId` of `identifier`: the purchase-confirmed event
    // (counted as revenue), once for each delivered order; a confirmation of an order that
    // was not delivered, or was confirmed before, reports nothing.
    void onVerifySucc(const std::string& orderId, const std::string& identifier);

    // Row ids of the donation products, in table order.
    std::vector<int> getDonateIds() const;
    // The position of table line `lineNumber` among the donation rows; a line that is no
    // donation is a data error that stops the game.
    int getDonateIdx(int lineNumber) const;
    // The shop table; null (logged) when it is missing or too narrow to read.
    static const CDataTable* table();
    // A shop table row by its line or by its row id; null (logged) when there is none.
    static const FIELD* rowAtLine(int line);
    static const FIELD* rowOfId(int id);

    // Whether the shop shows the packs' no-ads mark: the player has reached the level where
    // interstitials, or else banners, start.
    bool isShowNoAd() const;

private:
    IAPShopLogic() = default;

    // Store identifier → line of the first row that carries it, read from the table as it is
    // now, so that a reloaded table never leaves stale lines behind.
    std::map<std::string, int> productLines() const;
    // The line of `identifier`, or -1.
    int lineOf(const std::string& identifier) const;
    // What the purchase event tells the screens about the product on `line`: -1 for an offer,
    // the donation index for a donation, else the line.
    int boughtValue(int line) const;
};
