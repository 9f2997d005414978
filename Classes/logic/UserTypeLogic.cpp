/*
 * Turns the player's purchase state and balance into reward multipliers. A ratio method picks a
 * row of the user type table, and drawFromRange() parses that row's range text and draws a number
 * from it; the chapter ratio is then scaled by a second table, looked up by the number of hints
 * the balance covers. Records, configuration and tables are read afresh on each call and nothing
 * is kept, so two calls can give different ratios for an unchanged player.
 */
#include "logic/UserTypeLogic.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "base/FatalAssert.h"
#include "base/GameRuntime.h"
#include "base/RandomHelper.h"
#include "base/StringHelper.h"
#include "logic/MissingRowLog.h"
#include "store/ClientStoreData.h"
#include "store/UserData.h"
#include "table/CTableSystem.h"
#include "table/GameConfig.h"
#include "table/TableColumns.h"
#include "table/TableManager.h"
#include "table/TableRows.h"

namespace {

// The types whose chapter range serves buyers and non-buyers.
constexpr int kBuyerChapterType = 2;
constexpr int kNonBuyerChapterType = 4;

// What a missing row multiplies by: the reward as configured.
constexpr float kMissingRowRatio = 1.0f;

std::shared_ptr<UserData> user() {
    return GameRuntime::GetInstance()->getClientStoreData()->getUserData();
}

int hintCash() {
    return GameConfig::getInstacne()->getInt("hintCash");
}

CDataTable* table(int id) {
    return Singleton<CTableSystem>::GetInstancePtr()->GetTableById(id);
}

}  // namespace

std::shared_ptr<UserTypeLogic> UserTypeLogic::create() {
    return std::shared_ptr<UserTypeLogic>(new UserTypeLogic());
}

int UserTypeLogic::getType() const {
    const bool bought = user()->isBought();
    const bool cashRich = user()->getCash() >= hintCash();
    if (bought) {
        return cashRich ? 1 : 2;
    }
    return cashRich ? 3 : 4;
}

float UserTypeLogic::getDailyBonusRatio() const {
    return drawFromRange(getType(), UserTypeColumn::DAILY_BONUS_RANGE);
}

float UserTypeLogic::getChapterBonusRatio() const {
    // The balance plays no part in the row choice and enters through getChapterAdjustRatio()
    // instead: a cash-rich buyer uses row 2 here although getType() says 1.
    const int type = user()->isBought() ? kBuyerChapterType : kNonBuyerChapterType;
    return drawFromRange(type, UserTypeColumn::CHAPTER_BONUS_RANGE) * getChapterAdjustRatio();
}

float UserTypeLogic::getChapterAdjustRatio() const {
    const CDataTable* adjust = table(TableManager::CHAPTER_REWARD_ADJUST);
    if (adjust == nullptr) {
        QX_LOG_MISSING_ROW();
    }
    // Both sides become float to keep the fraction: 150 cash at 100 a hint gives 1.5, where
    // integer division would give 1.
    const float hints = static_cast<float>(user()->getCash()) / static_cast<float>(hintCash());
    return TableRows::chapterRewardAdjust(adjust, hints);
}

float UserTypeLogic::drawFromRange(int type, int column) {
    const CDataTable* types = table(TableManager::USER_TYPE);
    const FIELD* row = nullptr;
    // The column is checked before the row is fetched because pString below is only meaningful in
    // a text column; a table that fails the check counts as a missing row.
    if (types != nullptr && types->GetColCount() > column &&
        types->GetColType(column) == CDataTable::FT_STRING) {
        row = types->GetlineById(type);
    }
    if (row == nullptr) {
        QX_LOG_MISSING_ROW();
        return kMissingRowRatio;
    }
    const std::vector<std::string> range = split(row[column].pString, ',');
    // "0.8,1.2" splits into two parts and draws between 0.8 and 1.2; any other number of parts is
    // a table error and ends in QX_FATAL.
    if (range.size() != 2) {
        QX_FATAL("should be min and max");
    }
    const float min = std::strtof(range[0].c_str(), nullptr);
    const float max = std::strtof(range[1].c_str(), nullptr);
    return randomF(min, max);
}
