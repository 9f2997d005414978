/*
 * Translates game events into named calls on the analytics service. Login and level events update
 * the account, hints and expired days are reported as purchases, verified store purchases as
 * charges, and rewards as cash received. Events listed in the two custom tables take another path:
 * their named parameters are flattened by sendEvent. The class keeps its own subscriptions instead
 * of using PlayEventTracker, made in the constructor and cleared in the destructor because the
 * lambdas hold a raw this.
 */
#include "track/TalkingDataTracker.h"

#include <cmath>
#include <map>

#include "Platform/QXPlatformUtil.h"
#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "logic/HintDiscountLogic.h"
#include "logic/LogicManager.h"
#include "table/GameConfig.h"
#include "table/LocalConfig.h"
#include "table/TableColumns.h"
#include "track/CashChange.h"
#include "track/TrackHelper.h"

namespace {

// GE_IAP_SUCC is left out, unlike in PlayEventTracker's list: store purchases are reported as
// charges by onIAPSucc, and listing the event here as well could count the same cash twice.
const int kRewardEvents[] = {
    GameEvent::GE_CHAPTER_REWARD, GameEvent::GE_DAILY_REWARD, GameEvent::GE_DC_REWARD,
    GameEvent::GE_EXTRA_REWARD,   GameEvent::GE_BONUS_REWARD, GameEvent::GE_RATE_REWARD,
    GameEvent::GE_VIDEO_REWARD,   GameEvent::GE_USER_INIT,
};

// Screen choices reported as custom events under a fixed name.
const std::pair<int, const char*> kCustomEvents[] = {
    {GameEvent::GE_RATE, "Rate"},
    {GameEvent::GE_RATE_LAYER_RESULT, "RateLayer"},
    {GameEvent::GE_DC_START_LAYER, "DCStartLayer"},
    {GameEvent::GE_POP_VIDEO_LAYER, "PopVideoLayer"},
    {GameEvent::GE_CLICK_VIDEO_LAYER, "ClickVideoLayer"},
};

// The same, with the player's level added.
const std::pair<int, const char*> kLevelCustomEvents[] = {
    {GameEvent::GE_DONATE_LAYER, "DonateLayer"},
    {GameEvent::GE_DONATE_REJECT_LAYER, "DonateRejectLayer"},
};

// Subscribed, with nothing to report.
const int kIdleEvents[] = {GameEvent::GE_EXTRA_WORD_FOUND, GameEvent::GE_SHARE};

// Levels whose reaching is a custom event of its own.
bool isMilestone(int level) {
    // The match is exact, so a player who goes from level 9 straight to 11 gets no event for 10.
    for (int milestone : {10, 30, 50, 100, 200, 500}) {
        if (level == milestone) {
            return true;
        }
    }
    return false;
}

// Throws std::bad_cast when the event is not a ParamGameEvent, so the ids whose handlers call this
// must be sent with parameters.
const ParamGameEvent& params(const OrvEvent& event) {
    return dynamic_cast<const ParamGameEvent&>(event);
}

}  // namespace

std::shared_ptr<TalkingDataTracker> TalkingDataTracker::create() {
    return std::make_shared<TalkingDataTracker>();
}

TalkingDataTracker::TalkingDataTracker() {
    registerEvents();
}

TalkingDataTracker::~TalkingDataTracker() {
    unRegisterEvents();
}

void TalkingDataTracker::registerEvents() {
    ListenOnEvent(GameEvent::GE_LOGIN, [this](const OrvEvent&) { onLogin(); });
    ListenOnEvent(GameEvent::GE_LEVEL_UP, [this](const OrvEvent&) { onLevelUp(); });
    ListenOnEvent(GameEvent::GE_HINT, [this](const OrvEvent& event) { onHint(event); });
    ListenOnEvent(GameEvent::GE_DC_PLAY_EXPIRE, [this](const OrvEvent&) { onDCPlayExpire(); });
    ListenOnEvent(GameEvent::GE_IAP_VERIFY_SUCC,
                  [this](const OrvEvent& event) { onIAPSucc(event); });
    for (int id : kRewardEvents) {
        ListenOnEvent(id, [this](const OrvEvent& event) { onReward(event); });
    }
    // The init-capture name = name is needed because C++17 lambdas cannot capture a structured
    // binding directly. Copying the pointer is enough, as it refers to a string literal that
    // outlives the handler.
    for (const auto& [id, name] : kCustomEvents) {
        ListenOnEvent(id,
                      [this, name = name](const OrvEvent& event) { onCustomEvent(name, event); });
    }
    for (const auto& [id, name] : kLevelCustomEvents) {
        ListenOnEvent(
            id, [this, name = name](const OrvEvent& event) { onLevelCustomEvent(name, event); });
    }
    for (int id : kIdleEvents) {
        ListenOnEvent(id, [](const OrvEvent&) {});
    }
}

void TalkingDataTracker::unRegisterEvents() {
    ClearEventConnection();
}

std::string TalkingDataTracker::getTalkingDataId() {
    static const std::map<std::string, std::string> keys = {{"ios", "talkingDataIos"},
                                                            {"GooglePlay", "talkingDataGP"},
                                                            {"Amazon", "talkingDataAmazon"}};
    // The platform name selects a LocalConfig key and must match exactly, including case:
    // "GooglePlay" reads "talkingDataGP".
    const auto key = keys.find(QXPlatformUtil::GetIapPlatform());
    return key != keys.end() ? LocalConfig::getInstacne()->getString(key->second) : "";
}

void TalkingDataTracker::sendEvent(const std::string& name, const ParamGameEvent& event) const {
    // emplace leaves an existing key alone, so filling in the integers first is what lets them
    // win. With integer level 7 and text level "a", the service gets "7"; swapping the loops would
    // reverse that. The map also puts the parameters in name order.
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : event.intMap) {
        values.emplace(key, std::to_string(value));
    }
    for (const auto& [key, value] : event.strMap) {
        values.emplace(key, value);
    }
    AnalyticsService::Params list;
    for (const auto& [key, value] : values) {
        list.emplace_back(key, value);
    }
    m_service.send(name, list);
}

void TalkingDataTracker::setAccount() const {
    m_service.send("setAccount", {{"accountId", OrvSDKUtil::getInstance()->GetUniqueUserId()}});
}

void TalkingDataTracker::setLevel(int level) const {
    m_service.send("setLevel", {{"level", level}});
}

// The item count is fixed at 1, so price is the whole cost of the purchase.
void TalkingDataTracker::onPurchase(const std::string& item, int price) const {
    m_service.send("onPurchase",
                   {{"item", item}, {"itemNumber", 1}, {"priceInVirtualCurrency", price}});
}

void TalkingDataTracker::onLogin() {
    // The account is sent first, so the type and level that follow come after the account they
    // describe.
    setAccount();
    m_service.send("setAccountType", {{"accountType", 0}});
    setLevel(TrackHelper::getLevel());
}

void TalkingDataTracker::onLevelUp() {
    // The level comes from the player's record, not from the event, so it must be raised before
    // the event is sent. Reaching 50 sends setLevel with 50 and then "Level50"; reaching 51 sends
    // no milestone.
    const int level = TrackHelper::getLevel();
    setAccount();
    setLevel(level);
    if (isMilestone(level)) {
        m_service.send("Level" + std::to_string(level));
    }
}

void TalkingDataTracker::onHint(const OrvEvent& event) {
    // A hint without a word is not a purchase. Unlike the server log, this handler does not look
    // at the type of puzzle.
    if (TrackHelper::strParam(params(event), 0).empty()) {
        return;
    }
    onPurchase("hint",
               GameRuntime::GetInstance()->getLogicManager()->getHintDiscountLogic()->getPrice());
}

void TalkingDataTracker::onDCPlayExpire() {
    onPurchase("dcPlayExpire", GameConfig::getInstacne()->getInt("dailyChallengeExpireCash"));
}

void TalkingDataTracker::onIAPSucc(const OrvEvent& event) {
    const FIELD* row = TrackHelper::getShopRow(TrackHelper::intParam(params(event), 0));
    if (row == nullptr) {
        return;
    }
    // The id is generated here and used in both calls below, which is what ties the success to its
    // request.
    const std::string orderId = OrvSDKUtil::getInstance()->GenerateGUID();
    // The request is sent only now, after the store's confirmation, directly followed by the
    // success. The amount is rounded to whole dollars, so 4.99 is reported as 5.
    m_service.send(
        "onChargeRequest",
        {{"orderId", orderId},
         {"iapId", std::to_string(row[IapShopColumn::ID].iValue)},
         {"currencyAmount", static_cast<int>(std::lround(row[IapShopColumn::USD].fValue))},
         {"currencyType", "USD"},
         {"virtualCurrencyAmount", row[IapShopColumn::CASH].iValue},
         {"paymentType", QXPlatformUtil::GetIapPlatform()}});
    m_service.send("onChargeSuccess", {{"orderId", orderId}});
}

void TalkingDataTracker::onReward(const OrvEvent& event) {
    if (const auto change = CashChange::fromReward(params(event))) {
        // Cash received is reported as it stands, whereas the server log stores the same change
        // negated.
        m_service.send("onReward",
                       {{"virtualCurrencyAmount", change->cash}, {"reason", change->type}});
    }
}

void TalkingDataTracker::onCustomEvent(const char* name, const OrvEvent& event) {
    sendEvent(name, params(event));
}

void TalkingDataTracker::onLevelCustomEvent(const char* name, const OrvEvent& event) {
    // The event is const and may go on to other listeners, so the level is added to a copy.
    // Assigning through the index replaces any level the sender had put in.
    ParamGameEvent withLevel = params(event);
    withLevel.intMap["level"] = TrackHelper::getLevel();
    sendEvent(name, withLevel);
}
