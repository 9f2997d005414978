/*
 * Copies the shop table's rows into products that own their text, so a caller can keep them after
 * the tables are reloaded.
 */
#include "table/ShopCatalogue.h"

#include "base/Singleton.h"
#include "table/CDataTable.h"
#include "table/CTableSystem.h"
#include "table/TableColumns.h"
#include "table/TableManager.h"

std::vector<ShopCatalogue::Product> ShopCatalogue::products() {
    std::vector<Product> products;
    const CDataTable* table =
        Singleton<CTableSystem>::GetInstancePtr()->GetTableById(TableManager::IAP_SHOP);
    // The row is a bare pointer and the column indexes below are not checked, so a table with too
    // few columns has to be turned away here.
    if (table == nullptr || table->GetColCount() < IapShopColumn::COUNT) {
        return products;
    }
    for (int n = 0; n < table->GetRowCount(); ++n) {
        const FIELD* row = table->GetLineByLineNo(static_cast<unsigned>(n));
        products.push_back({row[IapShopColumn::ID].iValue, row[IapShopColumn::NAME].pString,
                            row[IapShopColumn::CASH].iValue, row[IapShopColumn::PRICE].pString,
                            row[IapShopColumn::IOS_ID].pString,
                            row[IapShopColumn::GOOGLE_PLAY_ID].pString,
                            row[IapShopColumn::AMAZON_ID].pString});
    }
    return products;
}
