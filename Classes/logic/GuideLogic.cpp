/*
 * Turns rows of the guide table into lists of page resource ids and hands them to the view
 * manager. The map from level key to guide type is built once by init(), so init() has to run
 * before the game-begin handler can find anything; the page ids are read from the table again at
 * each showing. Only the path from the event consults the player's guide record, and direct calls
 * to showType() and showAll() pass it by.
 */
#include "logic/GuideLogic.h"

#include <optional>

#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "logic/MissingRowLog.h"
#include "logic/PlayingPuzzle.h"
#include "store/ClientStoreData.h"
#include "store/GuideData.h"
#include "table/CTableSystem.h"
#include "table/TableColumns.h"
#include "table/TableManager.h"
#include "view/common/ViewManager.h"

namespace {

// The guide table, or null (logged) when it is not loaded or its columns are not as read here.
const CDataTable* guideTable() {
    const CDataTable* table =
        Singleton<CTableSystem>::GetInstancePtr()->GetTableById(TableManager::GUIDE);
    // The null and width tests come first so that the type tests read columns that exist. The
    // types matter because FIELD is a union: reading pString from a column loaded as an integer
    // would take a number for a pointer.
    if (table == nullptr || table->GetColCount() < GuideColumn::COUNT ||
        table->GetColType(GuideColumn::TYPE) != CDataTable::FT_STRING ||
        table->GetColType(GuideColumn::RESOURCE) != CDataTable::FT_INT ||
        table->GetColType(GuideColumn::LEVEL) != CDataTable::FT_INT) {
        QX_LOG_MISSING_ROW();
        return nullptr;
    }
    return table;
}

}  // namespace

std::shared_ptr<GuideLogic> GuideLogic::create() {
    return std::make_shared<GuideLogic>();
}

void GuideLogic::init() {
    // Cleared first, so a repeated init() leaves no keys of an earlier table behind. Without a
    // table the map stays empty and no guide opens by itself.
    m_levelTypes.clear();
    const CDataTable* table = guideTable();
    const int rows = table != nullptr ? table->GetRowCount() : 0;
    for (int n = 0; n < rows; ++n) {
        const FIELD* row = table->GetLineByLineNo(n);
        // A row without a type text is skipped, because assigning a null pointer to a std::string
        // is undefined.
        if (row[GuideColumn::TYPE].pString != nullptr) {
            m_levelTypes[row[GuideColumn::LEVEL].iValue] = row[GuideColumn::TYPE].pString;
        }
    }
}

void GuideLogic::registerEvents() {
    // The handler captures the bare this pointer, so it must not run after this object is
    // destroyed.
    ListenOnEvent(GameEvent::GE_GAME_BEGIN, [this](const OrvEvent&) { showLevelTypeIfNeeded(); });
}

void GuideLogic::unRegisterEvents() {
    StopListen(GameEvent::GE_GAME_BEGIN);
}

void GuideLogic::showLevelTypeIfNeeded() {
    const std::optional<int> key = PlayingPuzzle::levelKey();
    if (!key.has_value()) {
        return;
    }
    const auto found = m_levelTypes.find(*key);
    if (found == m_levelTypes.end()) {
        return;
    }
    std::shared_ptr<GuideData> shown =
        GameRuntime::GetInstance()->getClientStoreData()->getGuideData();
    if (shown->isShowedGuideType(found->second)) {
        return;
    }
    // The mark belongs to the type and not to the level: if keys 5 and 9 both open type "x",
    // starting level 5 uses it up and level 9 opens nothing. It is set before the guide opens, so
    // a guide still waiting in the queue already counts as shown.
    shown->setShowedGuidType(found->second);
    showType(found->second, true);
}

void GuideLogic::showType(const std::string& type, bool automatic) {
    if (automatic) {
        ViewManager::GetInstance()->queueGuide(resIds(&type), true);
    } else {
        ViewManager::GetInstance()->showGuide(resIds(&type), false);
    }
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
        const char* rowType = row[GuideColumn::TYPE].pString;
        // A null `type` accepts rows without a type text as well. Otherwise rowType is tested
        // before the comparison, since comparing a std::string with a null pointer is undefined.
        if (type == nullptr || (rowType != nullptr && *type == rowType)) {
            ids.push_back(row[GuideColumn::RESOURCE].iValue);
        }
    }
    return ids;
}
