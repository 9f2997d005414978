/*
 * Turns game events into JSON records and hands them to GameNetwork, under one key per kind of
 * record. The constructor subscribes the handlers and the destructor clears them. A handler picks
 * the regular or daily-challenge variant by the type of the running puzzle, and the log methods
 * fill in the record through TrackHelper. Cash, level and puzzle data are read while the event is
 * being handled, so they show the state at that moment, not at the time of saving.
 */
#include "track/ServerTracker.h"

#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "base/ParamGameEvent.h"
#include "base/QXClock.h"
#include "common/CompactJson.h"
#include "logic/HintDiscountLogic.h"
#include "logic/LogicManager.h"
#include "network/GameNetwork.h"
#include "table/GameConfig.h"
#include "track/CashChange.h"
#include "track/TrackHelper.h"

namespace {

const Logger& logger() {
    static const Logger instance("ServerTracker");
    return instance;
}

// The reference cast throws std::bad_cast for an event of another class, so use this only for ids
// that are sent with parameters.
const ParamGameEvent& params(const OrvEvent& event) {
    return dynamic_cast<const ParamGameEvent&>(event);
}

void save(const std::string& key, const Json::Value& record) {
    GameNetwork::getInstance()->save(key, record);
}

// A finish record is the start record plus endTime. Both are saved under the same key, so the
// presence of endTime is what tells them apart.
Json::Value withEndTime(Json::Value record) {
    record["endTime"] = TrackHelper::getMysqlTime(QXClock::now());
    return record;
}

// The price is not taken from the event: it is whatever the discount logic quotes while the hint
// event is handled.
int hintPrice() {
    return GameRuntime::GetInstance()->getLogicManager()->getHintDiscountLogic()->getPrice();
}

}  // namespace

std::shared_ptr<ServerTracker> ServerTracker::create() {
    return std::make_shared<ServerTracker>();
}

ServerTracker::ServerTracker() {
    registerEvents();
}

ServerTracker::~ServerTracker() {
    unRegisterEvents();
}

void ServerTracker::registerEvents() {
    listenToPlayEvents();
}

void ServerTracker::unRegisterEvents() {
    ClearEventConnection();
}

// afterCash is the balance at the time of this call, so the cash must have changed before the
// event is sent. A payment of 20 that leaves 100 gives costCash 20 and afterCash 100.
void ServerTracker::logCash(const std::string& type, const std::string& param, int costCash) const {
    Json::Value record(Json::objectValue);
    record["costCash"] = costCash;
    record["afterCash"] = TrackHelper::getCash();
    record["level"] = TrackHelper::getLevel();
    record["playingLevel"] = TrackHelper::getPlayingLevel();
    record["type"] = type;
    record["param"] = param;
    save("A_CashLog", record);
}

Json::Value ServerTracker::levelRecord() {
    Json::Value record(Json::objectValue);
    record["level"] = TrackHelper::getRegularRunningPuzzleLevel();
    record["levelMd5"] = TrackHelper::getRunningPuzzleMd5();
    return record;
}

Json::Value ServerTracker::dcLevelRecord() {
    Json::Value record(Json::objectValue);
    record["level"] = TrackHelper::getDCRunningPuzzleLevel();
    record["levelMd5"] = TrackHelper::getRunningPuzzleMd5();
    record["day"] = TrackHelper::getDCRunningPuzzleDay();
    record["dayLevel"] = TrackHelper::getDCRunningPuzzleDayLevel();
    return record;
}

// The level is passed in because regular and daily puzzles have separate getters, and the getter
// for the wrong kind returns 0.
Json::Value ServerTracker::hintRecord(const std::string& word, int level) {
    Json::Value record(Json::objectValue);
    record["hintWord"] = word;
    record["level"] = level;
    record["levelMd5"] = TrackHelper::getRunningPuzzleMd5();
    return record;
}

void ServerTracker::logLevelStart() const {
    save("A_Level", levelRecord());
}

void ServerTracker::logLevelFinish() const {
    save("A_Level", withEndTime(levelRecord()));
}

void ServerTracker::logDCLevelStart() const {
    save("A_DCLevel", dcLevelRecord());
}

void ServerTracker::logDCLevelFinish() const {
    save("A_DCLevel", withEndTime(dcLevelRecord()));
}

void ServerTracker::logHint(const std::string& word) const {
    save("A_Hint", hintRecord(word, TrackHelper::getRegularRunningPuzzleLevel()));
}

void ServerTracker::logDCHint(const std::string& word) const {
    save("A_DCHint", hintRecord(word, TrackHelper::getDCRunningPuzzleLevel()));
}

void ServerTracker::logIAdAttribution(const std::string& json) const {
    Json::Value attribution;
    // Text that does not parse is logged and dropped, so no partial record is saved.
    if (!CompactJson::parse(json, attribution)) {
        logger().error("logIAdAttribution parse iAdJsonStr:%s err", json.c_str());
        return;
    }
    save("A_IAdAttribution", attribution);
}

void ServerTracker::onLevelStart() {
    // Type 0 is a regular puzzle and 1 a daily challenge. Any other value, including -1 for no
    // puzzle, saves nothing.
    switch (TrackHelper::getRunningPuzzleType()) {
        case 0:
            logLevelStart();
            break;
        case 1:
            logDCLevelStart();
            break;
        default:
            break;
    }
}

void ServerTracker::onLevelFinish() {
    switch (TrackHelper::getRunningPuzzleType()) {
        case 0:
            logLevelFinish();
            break;
        case 1:
            logDCLevelFinish();
            break;
        default:
            break;
    }
}

void ServerTracker::onHint(const OrvEvent& event) {
    const std::string word = TrackHelper::strParam(params(event), 0);
    // This check comes before the cash record, so a hint event without a word leaves no trace in
    // either log.
    if (word.empty()) {
        return;
    }
    // A hint gives two records: the cash paid, and the word under the hint key of its puzzle type.
    switch (TrackHelper::getRunningPuzzleType()) {
        case 0:
            logCash("hint", "regular", hintPrice());
            logHint(word);
            break;
        case 1:
            logCash("hint", "dc", hintPrice());
            logDCHint(word);
            break;
        default:
            break;
    }
}

void ServerTracker::onDCPlayExpire(const OrvEvent& event) {
    // The cost comes from the configuration and stays positive because the player pays. The
    // running puzzle's type plays no part here.
    logCash("dcPlayExpire", TrackHelper::strParam(params(event), 0),
            GameConfig::getInstacne()->getInt("dailyChallengeExpireCash"));
}

void ServerTracker::onReward(const OrvEvent& event) {
    if (const auto change = CashChange::fromReward(params(event))) {
        // The sign is flipped because costCash counts payments as positive: a reward of 50 is
        // logged as -50.
        logCash(change->type, change->param, -change->cash);
    }
}

// The id carries no parameters when sent as a plain event; there is then nothing to save.
void ServerTracker::onIAdAttribution(const OrvEvent& event) {
    // Casting a pointer gives null for a plain event, where params() would throw.
    if (const auto* attribution = dynamic_cast<const ParamGameEvent*>(&event)) {
        logIAdAttribution(TrackHelper::strParam(*attribution, 0));
    }
}
