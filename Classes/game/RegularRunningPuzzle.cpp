#include "game/RegularRunningPuzzle.h"

#include <algorithm>

#include "base/FatalAssert.h"
#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "libOrvSDK/core/OrvLog.h"
#include "logic/ExtraWordLogic.h"
#include "logic/LogicManager.h"
#include "store/ClientStoreData.h"
#include "store/LastPuzzleData.h"
#include "store/UserData.h"
#include "table/CDataTable.h"
#include "table/CTableSystem.h"
#include "table/GameConfig.h"
#include "table/TableColumns.h"
#include "table/TableManager.h"

namespace {

constexpr int kErrorLogLevel = 2;

std::shared_ptr<ClientStoreData> store() {
    return GameRuntime::GetInstance()->getClientStoreData();
}

// The level's row, or null when the table lacks it or has not the columns read here.
const FIELD* levelRow(int level) {
    const CDataTable* table =
        Singleton<CTableSystem>::GetInstancePtr()->GetTableById(TableManager::LEVEL);
    if (table == nullptr || table->GetColCount() <= LevelColumn::EXTRA_WORDS ||
        table->GetColType(LevelColumn::BONUS) != CDataTable::FT_INT ||
        table->GetColType(LevelColumn::WORDS) != CDataTable::FT_STRING ||
        table->GetColType(LevelColumn::EXTRA_WORDS) != CDataTable::FT_STRING) {
        return nullptr;
    }
    return table->GetlineById(level);
}

}  // namespace

std::shared_ptr<RegularRunningPuzzle> RegularRunningPuzzle::create() {
    return std::shared_ptr<RegularRunningPuzzle>(new RegularRunningPuzzle());
}

bool RegularRunningPuzzle::isClear() const {
    return std::all_of(m_targetWords.begin(), m_targetWords.end(),
                       [this](const std::string& target) { return isFound(target); });
}

void RegularRunningPuzzle::initData() {
    m_isLastLevel = store()->getUserData()->getLevel() == m_level;
}

bool RegularRunningPuzzle::initFromTable() {
    const FIELD* row = levelRow(m_level);
    if (row == nullptr) {
        OrvLog(kErrorLogLevel, "%s:%d", fatalSourcePosition(__FILE__).c_str(), __LINE__);
        return false;
    }
    m_targetWords = splitWords(row[LevelColumn::WORDS].pString);
    // A replayed level has neither bonus nor extra words, and extra words count only from
    // the configured level on.
    if (m_isLastLevel) {
        m_bonusKind = row[LevelColumn::BONUS].iValue;
        const int beginLevel =
            GameRuntime::GetInstance()->getLogicManager()->getExtraWordLogic()->getBeginLevel();
        if (m_level >= beginLevel) {
            m_extraWords = splitWords(row[LevelColumn::EXTRA_WORDS].pString);
        }
    }
    return true;
}

void RegularRunningPuzzle::loadLastPuzzle() {
    if (!m_isLastLevel) {
        return;
    }
    std::shared_ptr<LastPuzzleData> last = store()->getLastPuzzleData();
    if (!last->isValid() || last->getLevel() != m_level) {
        return;
    }
    m_foundWords = last->getFoundWords();
    // Every word found means the level was solved but the process ended before the next
    // level was unlocked; resumed, it would have nothing left to find, so it starts afresh.
    if (isClear()) {
        m_foundWords.clear();
        return;
    }
    m_hintedCount = last->getHintedCount();
    if (m_hintedCount != 0) {
        m_hintWord = findFirstUnfoundTargetWord();
    }
}

void RegularRunningPuzzle::saveLastPuzzle() {
    if (!m_isLastLevel) {
        return;
    }
    store()->getLastPuzzleData()->setState(m_level, m_foundWords, m_hintedCount);
}

void RegularRunningPuzzle::findWord(const std::string& word) {
    // The level's last word pays the bonus.
    if (isBonusWord(word)) {
        giveBonusReward();
    } else if (isExtra(word)) {
        // Otherwise an extra word goes into the jar.
        GameRuntime::GetInstance()->getLogicManager()->getExtraWordLogic()->findExtrWord();
        ParamGameEvent found(GameEvent::GE_EXTRA_WORD_FOUND);
        found.strs = {word};
        GameEvent::dispatch(found);
    }
    // Recorded, saved, and the level finished when this was its last word.
    RunningPuzzle::findWord(word);
}

void RegularRunningPuzzle::finish() {
    if (m_isLastLevel) {
        store()->getUserData()->addLevel();
    }
}

bool RegularRunningPuzzle::isBonusWord(const std::string& word) const {
    const bool paysBonus = m_bonusKind == BONUS_ONE_WORD || m_bonusKind == BONUS_LINE;
    return paysBonus && !m_targetWords.empty() && word == m_targetWords.back();
}

void RegularRunningPuzzle::giveBonusReward() {
    const int cash = GameConfig::getInstacne()->getInt(
        m_bonusKind == BONUS_ONE_WORD ? "bonusOneCash" : "bonusLineCash");
    store()->getUserData()->addCash(cash);
    ParamGameEvent reward(GameEvent::GE_BONUS_REWARD);
    reward.ints = {cash, m_bonusKind};
    GameEvent::dispatch(reward);
}
