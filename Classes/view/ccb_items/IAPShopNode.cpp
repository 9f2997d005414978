/*
 * Fills one product row from the shop table for two uses: a normal pack, found by table line, or a
 * donation, found by product id. Both go through showRow, which sets everything they share and
 * reports whether there was a row. The callers then switch between the plain price and the
 * donation price, so each has to undo what the other shows.
 */
#include "view/ccb_items/IAPShopNode.h"

#include <cstring>
#include <map>

#include "base/FatalAssert.h"
#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "engine/controls/PushButton.h"
#include "logic/IAPShopLogic.h"
#include "logic/LogicManager.h"
#include "table/FIELD.h"
#include "table/TableColumns.h"

namespace {

constexpr int kPictures = 6;

std::shared_ptr<IAPShopLogic> shop() {
    return GameRuntime::GetInstance()->getLogicManager()->getIAPShopLogic();
}

// An exact, case-sensitive match; a row with another badge text shows neither badge.
bool badgeIs(const FIELD* row, const char* badge) {
    return std::strcmp(row[IapShopColumn::BADGE].pString, badge) == 0;
}

}  // namespace

void IAPShopNode::update(int index) {
    if (showRow(IAPShopLogic::rowAtLine(index), index)) {
        setShown("m_pDonateBG", false);
        setShown("m_pDonatePrice", false);
        setShown("m_pPrice", true);
    }
}

// The two donations of the shipped table show pictures of their own.
void IAPShopNode::updateDonateById(int id) {
    // Product id to picture number: 10 shows m_pPicNode0 and 11 shows m_pPicNode3. A new donation
    // product needs an entry here, as an unknown id is fatal.
    static const std::map<int, int> pictures = {{10, 0}, {11, 3}};
    const auto picture = pictures.find(id);
    if (picture == pictures.end()) {
        QX_FATAL_ARG("iapId", std::to_string(id), "Should find the iapId");
    }
    const FIELD* row = IAPShopLogic::rowOfId(id);
    if (!showRow(row, picture->second)) {
        return;
    }
    // Must come after showRow, which has just filled the row and confirmed that it exists.
    SetLabelText("m_pDonatePrice", FormatStr("Donate %s", row[IapShopColumn::PRICE].pString));
    setShown("m_pDonatePrice", true);
    setShown("m_pDonateBG", true);
    setShown("m_pPrice", false);
}

bool IAPShopNode::showRow(const FIELD* row, int picture) {
    setVisible(row != nullptr);
    if (row == nullptr) {
        return false;
    }
    const int bonus = row[IapShopColumn::BONUS].iValue;
    // A bonus of 25 reads "25% More"; with 0 the text is still set, but the label is hidden.
    setShown("m_pMoreNum", bonus != 0);
    SetLabelText("m_pMoreNum", FormatStr("%d%% More", bonus));
    for (int i = 0; i < kPictures; ++i) {
        // A picture number outside 0 to 5 leaves all the pictures hidden.
        setShown(FormatStr("m_pPicNode%d", i).c_str(), i == picture);
    }
    SetLabelText("m_pCashNum", FormatStr("%d", row[IapShopColumn::CASH].iValue));
    SetLabelText("m_pPrice", row[IapShopColumn::PRICE].pString);
    // Needs both: the product must remove ads and the shop logic must still want the mark shown.
    setShown("m_pNoAd", row[IapShopColumn::NO_ADS].iValue != 0 && shop()->isShowNoAd());
    const bool popular = badgeIs(row, "Popular");
    const bool best = badgeIs(row, "BestDeal");
    setShown("m_pPopularBG", popular);
    setShown("m_pPopularNode", popular);
    setShown("m_pBestBG", best);
    setShown("m_pBestDealNode", best);
    buyButton()->setTag(row[IapShopColumn::ID].iValue);
    return true;
}

void IAPShopNode::setShown(const char* member, bool shown) {
    m_helper.GetVar(member)->setVisible(shown);
}

eg::PushButton* IAPShopNode::buyButton() const {
    // The cast gives null when m_pBuy is not a push button, and showRow relies on getting one.
    return dynamic_cast<eg::PushButton*>(m_helper.GetVar("m_pBuy"));
}

eg::Node* IAPShopNode::gem() const {
    return m_helper.GetVar("m_pGem");
}
