#include "logic/GuideLogic.h"

#include "logic/MissingRowLog.h"
#include "table/CTableSystem.h"
#include "table/TableManager.h"
#include "view/common/ViewManager.h"

namespace {

// Columns of the guide table.
constexpr int kTypeColumn = 1;
constexpr int kResourceColumn = 2;

// The guide table, or null (logged) when it is not loaded or its columns are not as read here.
const CDataTable* guideTable() {
    const CDataTable* table =
        Singleton<CTableSystem>::GetInstancePtr()->GetTableById(TableManager::GUIDE);
    if (table == nullptr || table->GetColCount() <= kResourceColumn ||
        table->GetColType(kTypeColumn) != CDataTable::FT_STRING ||
        table->GetColType(kResourceColumn) != CDataTable::FT_INT) {
        QX_LOG_MISSING_ROW();
        return nullptr;
    }
    return table;
}

}  // namespace

std::shared_ptr<GuideLogic> GuideLogic::create() {
    return std::make_shared<GuideLogic>();
}

void GuideLogic::init() {}

void GuideLogic::registerEvents() {}

void GuideLogic::unRegisterEvents() {}

void GuideLogic::showType(const std::string& type, bool automatic) {
    ViewManager::GetInstance()->showGuide(resIds(&type), automatic);
}

void GuideLogic::showAll() {
    ViewManager::GetInstance()->showGuide(getAllResIds(), false);
}

std::vector<int> GuideLogic::getAllResIds() const {
    return resIds(nullptr);
}

std::vector<int> GuideLogic::resIds(const std::string* type) {
    std::vector<int> ids;
    const CDataTable* table = guideTable();
    const int rows = table != nullptr ? table->GetRowCount() : 0;
    for (int n = 0; n < rows; ++n) {
        const FIELD* row = table->GetLineByLineNo(n);
        const char* rowType = row[kTypeColumn].pString;
        if (type == nullptr || (rowType != nullptr && *type == rowType)) {
            ids.push_back(row[kResourceColumn].iValue);
        }
    }
    return ids;
}
