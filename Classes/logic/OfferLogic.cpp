/*
 * Keeps one timed offer going from two stored values, a product id and an end time; the offer's
 * type, time left and pause are worked out from them on each call. A main-screen or game-begin
 * event first asks whether an offer runs, then whether one is due for the user type, and only then
 * opens one. Opening stores the id and a future end time, while closing clears the id and sets the
 * end to now. The next pause is measured from that same end time.
 */
#include "logic/OfferLogic.h"

#include <cstring>
#include <optional>
#include <string>

#include "base/CashBuyEvent.h"
#include "base/FatalAssert.h"
#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "base/RandomHelper.h"
#include "base/TimeHelper.h"
#include "logic/IAPShopLogic.h"
#include "logic/LogicManager.h"
#include "logic/UserTypeLogic.h"
#include "store/ClientStoreData.h"
#include "store/ExtraData.h"
#include "store/UserData.h"
#include "table/CDataTable.h"
#include "table/GameConfig.h"
#include "table/TableColumns.h"
#include "view/common/ViewManager.h"

namespace {

const Logger& logger() {
    static const Logger instance("OfferLogic");
    return instance;
}

std::shared_ptr<ExtraData> extra() {
    return GameRuntime::GetInstance()->getClientStoreData()->getExtraData();
}

// Element `index` of a two-value pause key; none (logged) when the key holds fewer values.
std::optional<int> pauseOf(const char* key, std::size_t index) {
    const std::vector<int> pauses = GameConfig::getInstacne()->getIntVec(key);
    // The key comes from configuration and may be too short, so the index is checked before it is
    // used.
    if (index >= pauses.size()) {
        logger().error("\"%s\" holds %zu values, 2 are needed; no offer opens", key, pauses.size());
        return std::nullopt;
    }
    return pauses[index];
}

// Strictly more than the pause has passed.
bool pausePassed(int elapsed, const char* key, std::size_t index) {
    const std::optional<int> pause = pauseOf(key, index);
    return pause.has_value() && elapsed > *pause;
}

}  // namespace

std::shared_ptr<OfferLogic> OfferLogic::create() {
    return std::shared_ptr<OfferLogic>(new OfferLogic());
}

void OfferLogic::registerEvents() {
    ListenOnEvent(GameEvent::GE_SHOW_MAIN, [this](const OrvEvent&) { openOfferIfNeeded(); });
    ListenOnEvent(GameEvent::GE_GAME_BEGIN, [this](const OrvEvent&) { openOfferIfNeeded(); });
    ListenOnEvent(UIDataChangeEvent::UI_CASH_BUY,
                  [this](const OrvEvent& event) { onBuySucc(event); });
}

void OfferLogic::unRegisterEvents() {
    StopListen(GameEvent::GE_SHOW_MAIN);
    StopListen(GameEvent::GE_GAME_BEGIN);
    StopListen(UIDataChangeEvent::UI_CASH_BUY);
}

// Both "cash" and "donate" map to NONE, so ordinary products never count as offers.
OfferLogic::Type OfferLogic::typeOfKind(const char* kind) {
    static const struct {
        const char* kind;
        Type type;
    } kinds[] = {{"cash", NONE}, {"donate", NONE}, {"beginner", BEGINNER}, {"sale", SALE}};
    for (const auto& entry : kinds) {
        if (std::strcmp(kind, entry.kind) == 0) {
            return entry.type;
        }
    }
    QX_FATAL_ARG("kind", kind, "should find Type");
}

// The type is not stored but looked up from the product row, so a change of the row's kind also
// changes a running offer.
OfferLogic::Type OfferLogic::getType() const {
    const int id = getOfferIAPId();
    if (id == 0) {
        return NONE;
    }
    const FIELD* row = IAPShopLogic::rowOfId(id);
    return row != nullptr ? typeOfKind(row[IapShopColumn::TYPE].pString) : NONE;
}

int OfferLogic::getOfferIAPId() const {
    return extra()->getOfferIAPId();
}

int OfferLogic::getOfferEndTime() const {
    if (extra()->getOfferEndTime() == 0) {
        // Writes to the record although the method is const. For a player without an end time the
        // pause thus starts at the first call: getCDTime gives 0 then and grows from there.
        extra()->setOfferEndTime(QXGetCurrentSeconds());
    }
    return extra()->getOfferEndTime();
}

int OfferLogic::getLeftTime() const {
    return getOfferEndTime() - QXGetCurrentSeconds();
}

// Negative while an offer runs: 600 seconds before the end it is -600, so a pause of zero or more
// cannot have passed.
int OfferLogic::getCDTime() const {
    return QXGetCurrentSeconds() - getOfferEndTime();
}

bool OfferLogic::isInOffer() const {
    return getType() != NONE && getLeftTime() > 0;
}

// Depends on the stored product id, so it may be called only after an offer's id has been stored.
int OfferLogic::getDuration() const {
    switch (getType()) {
        case BEGINNER:
            return GameConfig::getInstacne()->getInt("beginnerOfferDuration");
        case SALE:
            return GameConfig::getInstacne()->getInt("saleOfferDuration");
        case NONE:
            break;
    }
    QX_FATAL_ARG("type", std::to_string(getType()), "should find type");
}

// A missing table gives an empty list. Each row's kind is checked on the way, so one unknown kind
// stops the game whatever type was asked for.
std::vector<int> OfferLogic::getIAPIdsByType(int type) const {
    std::vector<int> ids;
    const CDataTable* table = IAPShopLogic::table();
    for (int line = 0; table != nullptr && line < table->GetRowCount(); ++line) {
        const FIELD* row = table->GetLineByLineNo(static_cast<unsigned>(line));
        if (typeOfKind(row[IapShopColumn::TYPE].pString) == type) {
            ids.push_back(row[IapShopColumn::ID].iValue);
        }
    }
    return ids;
}

void OfferLogic::openOffer(Type type) {
    const std::vector<int> ids = getIAPIdsByType(type);
    if (ids.empty()) {
        QX_FATAL_ARG("type", std::to_string(type), "shoud find type iapIds");
    }
    // The list has at least one id here, so the upper bound is 0 or more; with three products the
    // bounds are 0 and 2.
    const int id = ids[static_cast<std::size_t>(random(0, static_cast<int>(ids.size()) - 1))];
    // Must come before the end time is set, because getDuration reads the type back from this id.
    extra()->setOfferIAPId(id);
    extra()->setOfferEndTime(QXGetCurrentSeconds() + getDuration());
    logger().info("offer %d opens for %d seconds", id, getDuration());
    ViewManager::GetInstance()->show("offer");
}

// The user type picks both the offer and which of the two pauses applies. With "saleOfferCDTime"
// holding 100 and 300 and 200 seconds since the last end, type 2 gets a sale and type 1 gets
// nothing; at exactly 300 type 1 still waits.
OfferLogic::Type OfferLogic::dueOffer() const {
    const int cd = getCDTime();
    switch (GameRuntime::GetInstance()->getLogicManager()->getUserTypeLogic()->getType()) {
        case 1:
            return pausePassed(cd, "saleOfferCDTime", 1) ? SALE : NONE;
        case 2:
            return pausePassed(cd, "saleOfferCDTime", 0) ? SALE : NONE;
        case 3: {
            const int level =
                GameRuntime::GetInstance()->getClientStoreData()->getUserData()->getLevel();
            // Type 3 has to meet the level as well as the pause, while type 4 needs only the
            // pause.
            const bool reached = level >= GameConfig::getInstacne()->getInt("beginnerOfferLevel");
            return reached && pausePassed(cd, "beginnerOfferCDTime", 1) ? BEGINNER : NONE;
        }
        case 4:
            return pausePassed(cd, "beginnerOfferCDTime", 0) ? BEGINNER : NONE;
        default:
            return NONE;
    }
}

void OfferLogic::openOfferIfNeeded() {
    if (isInOffer()) {
        return;
    }
    const Type due = dueOffer();
    if (due != NONE) {
        openOffer(due);
    }
}

void OfferLogic::closeOffer() {
    extra()->setOfferIAPId(0);
    // Set to now rather than 0, so the pause runs from the closing and not from the end first
    // planned.
    extra()->setOfferEndTime(QXGetCurrentSeconds());
}

void OfferLogic::onBuySucc(const OrvEvent& event) {
    const auto* bought = dynamic_cast<const CashBuyEvent*>(&event);
    // Other events and other values leave a running offer untouched.
    if (bought != nullptr && bought->value == -1) {
        closeOffer();
    }
}
