/*
 * Runs the jar of extra words: findExtrWord() adds a word to the player's count, and claimReward()
 * turns a full jar into cash. The number of past collections selects the stage row, which gives
 * both the words required and the cash paid. Both counters are kept in UserData, so this object
 * holds no state.
 */
#include "logic/ExtraWordLogic.h"

#include <algorithm>

#include "base/FatalAssert.h"
#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "logic/MissingRowLog.h"
#include "store/ClientStoreData.h"
#include "store/UserData.h"
#include "table/CTableSystem.h"
#include "table/GameConfig.h"
#include "table/TableColumns.h"
#include "table/TableManager.h"

namespace {

std::shared_ptr<UserData> user() {
    return GameRuntime::GetInstance()->getClientStoreData()->getUserData();
}

// The extra_word table, or null when it is not loaded, is empty or lacks the columns read here.
const CDataTable* extraWordTable() {
    const CDataTable* table =
        Singleton<CTableSystem>::GetInstancePtr()->GetTableById(TableManager::EXTRA_WORD);
    // An empty table is refused here because getCurExtraWordTableLine() reads the row at count −
    // 1.
    if (table == nullptr || table->GetRowCount() == 0 ||
        table->GetColCount() <= ExtraWordColumn::CASH) {
        return nullptr;
    }
    for (int column = ExtraWordColumn::STAGE; column <= ExtraWordColumn::CASH; ++column) {
        if (table->GetColType(column) != CDataTable::FT_INT) {
            return nullptr;
        }
    }
    return table;
}

}  // namespace

std::shared_ptr<ExtraWordLogic> ExtraWordLogic::create() {
    return std::shared_ptr<ExtraWordLogic>(new ExtraWordLogic());
}

int ExtraWordLogic::getBeginLevel() const {
    return GameConfig::getInstacne()->getInt("extraBeginLevel");
}

int ExtraWordLogic::getCurNum() const {
    return user()->getExtraWordCurNum();
}

void ExtraWordLogic::findExtrWord() {
    user()->setExtraWordCurNum(user()->getExtraWordCurNum() + 1);
}

const FIELD* ExtraWordLogic::getCurExtraWordTableLine() const {
    const CDataTable* table = extraWordTable();
    if (table == nullptr) {
        QX_LOG_MISSING_ROW();
        return nullptr;
    }
    // The last row is taken as the highest stage, so the table must be ordered by stage.
    const int lastStage =
        table->GetLineByLineNo(table->GetRowCount() - 1)[ExtraWordColumn::STAGE].iValue;
    // In 64 bits: a collection count at the edge of the int range still gives a stage.
    const long long next = static_cast<long long>(user()->getExtraWordAchieveTime()) + 1;
    // With 5 stages, 2 collections give stage 3, and 9 collections give min(10, 5) = 5. The result
    // never exceeds lastStage, so the cast back to int cannot overflow.
    const int stage = static_cast<int>(std::min<long long>(next, lastStage));
    const FIELD* row = table->GetlineById(stage);
    if (row == nullptr) {
        QX_LOG_MISSING_ROW();
    }
    return row;
}

int ExtraWordLogic::getCurRequire() const {
    const FIELD* row = getCurExtraWordTableLine();
    return row != nullptr ? row[ExtraWordColumn::WORDS].iValue : 0;
}

int ExtraWordLogic::getCurRewardCash() const {
    const FIELD* row = getCurExtraWordTableLine();
    return row != nullptr ? row[ExtraWordColumn::CASH].iValue : 0;
}

bool ExtraWordLogic::isFull() const {
    const FIELD* row = getCurExtraWordTableLine();
    // Tests the row itself instead of calling getCurRequire(), whose 0 for a missing row would
    // make even an empty jar look full.
    return row != nullptr && getCurNum() >= row[ExtraWordColumn::WORDS].iValue;
}

void ExtraWordLogic::claimReward() {
    // Fetched once, before the collection count moves, so the requirement and the reward belong to
    // the same stage.
    const FIELD* row = getCurExtraWordTableLine();
    if (row == nullptr) {
        return;
    }
    // Only a full jar is collected.
    const int num = getCurNum();
    const int require = row[ExtraWordColumn::WORDS].iValue;
    // Callers must check isFull() first. The test also keeps the surplus from going negative: 12
    // words against a requirement of 10 leave 2.
    if (num < require) {
        QX_FATAL("ExtraWordLogic::claimReward does not require");
    }
    // The reward of the stage being collected.
    const int reward = row[ExtraWordColumn::CASH].iValue;
    user()->addCash(reward);
    // The surplus stays in the jar.
    user()->setExtraWordCurNum(num - require);
    // The next stage.
    user()->addExtraWordAchieveTime(1);
    ParamGameEvent event(GameEvent::GE_EXTRA_REWARD);
    // The second value is read after the increment, so it includes this collection: the first one
    // reports 1.
    event.ints = {reward, user()->getExtraWordAchieveTime()};
    GameEvent::dispatch(event);
}
