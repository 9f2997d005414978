/*
 * Looks up the values that trackers attach to their reports, going through GameRuntime on every
 * call. Nothing is cached, so two calls can differ if the game state changes in between. Puzzle
 * getters return a fallback when no suitable puzzle is running, and the parameter and shop helpers
 * do the same for absent input.
 */
#include "track/TrackHelper.h"

#include <memory>

#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "game/DCRunningPuzzle.h"
#include "game/GameCtrl.h"
#include "game/RegularRunningPuzzle.h"
#include "libOrvSDK/core/OrvCrypto.h"
#include "logic/MissingRowLog.h"
#include "store/ClientStoreData.h"
#include "store/SettingData.h"
#include "store/UserData.h"
#include "table/CDataTable.h"
#include "table/CTableSystem.h"
#include "table/TableManager.h"

namespace {

// The chain is followed without null checks, so the runtime and the player's data must be in place
// before a tracker asks for them.
std::shared_ptr<UserData> user() {
    return GameRuntime::GetInstance()->getClientStoreData()->getUserData();
}

std::shared_ptr<RunningPuzzle> puzzle() {
    return GameRuntime::GetInstance()->getGameCtrl()->getRunningPuzzle();
}

// The cast gives null both when no puzzle is running and when it is of another kind, so callers
// need just one check.
template <typename Puzzle>
std::shared_ptr<Puzzle> puzzleAs() {
    return std::dynamic_pointer_cast<Puzzle>(puzzle());
}

}  // namespace

std::string TrackHelper::getMysqlTime(std::time_t time) {
    std::tm local{};
    // localtime_r writes into the local struct instead of a shared buffer. The text follows the
    // device's time zone.
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

int TrackHelper::getPlayingLevel() {
    return user()->getPlayingLevel();
}

int TrackHelper::getCash() {
    return user()->getCash();
}

int TrackHelper::getLevel() {
    return user()->getLevel();
}

int TrackHelper::getRunningPuzzleType() {
    const std::shared_ptr<RunningPuzzle> current = puzzle();
    return current ? current->getType() : -1;
}

int TrackHelper::getRegularRunningPuzzleLevel() {
    const auto regular = puzzleAs<RegularRunningPuzzle>();
    return regular ? regular->getLevelId() : 0;
}

std::string TrackHelper::getRunningPuzzleMd5() {
    const std::shared_ptr<RunningPuzzle> current = puzzle();
    // Without a puzzle the result is still a valid hash, the same as for a puzzle with no target
    // words.
    if (!current) {
        return OrvCrypto::CalcMD5("");
    }
    std::string words;
    // The separator is empty for the first word and a comma afterwards, so CAT and DOG are hashed
    // as "CAT,DOG". Word order matters: the same words in another order give another hash.
    const char* separator = "";
    for (const std::string& word : current->getTargetWords()) {
        words += separator + word;
        separator = ",";
    }
    return OrvCrypto::CalcMD5(words);
}

int TrackHelper::getDCRunningPuzzleLevel() {
    const auto daily = puzzleAs<DCRunningPuzzle>();
    return daily ? daily->getLevelId() : 0;
}

int TrackHelper::getDCRunningPuzzleDay() {
    const auto daily = puzzleAs<DCRunningPuzzle>();
    return daily ? daily->getDay() : 0;
}

int TrackHelper::getDCRunningPuzzleDayLevel() {
    const auto daily = puzzleAs<DCRunningPuzzle>();
    return daily ? daily->getDayLevel() : 0;
}

bool TrackHelper::isAnalyticsOn() {
    return GameRuntime::GetInstance()->getClientStoreData()->getSettingData()->isAnalytics();
}

int TrackHelper::intParam(const ParamGameEvent& event, std::size_t index) {
    return index < event.ints.size() ? event.ints[index] : 0;
}

std::string TrackHelper::strParam(const ParamGameEvent& event, std::size_t index) {
    return index < event.strs.size() ? event.strs[index] : std::string();
}

const FIELD* TrackHelper::getShopRow(int row) {
    const CDataTable* shop =
        Singleton<CTableSystem>::GetInstancePtr()->GetTableById(TableManager::IAP_SHOP);
    // The sign is tested before the cast because -1 would become a huge unsigned line number. A
    // missing table and a negative row both end up as null.
    const FIELD* line =
        shop != nullptr && row >= 0 ? shop->GetLineByLineNo(static_cast<unsigned>(row)) : nullptr;
    if (line == nullptr) {
        QX_LOG_MISSING_ROW();
    }
    return line;
}
