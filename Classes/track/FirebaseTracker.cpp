/*
 * Turns game events into named calls on one analytics service. The on... handlers decide whether
 * an event is worth reporting and gather its values; the log... methods give the report its name
 * and parameters and send it through m_service. Puzzle reports depend on the running puzzle type
 * at the moment of the event: 0 is a regular puzzle, 1 a daily-challenge one, and other types
 * report nothing. The tracker also registers itself with the Facebook bridge for deferred deep
 * links, so the common library must be available both when it is created and when it is destroyed.
 */
#include "track/FirebaseTracker.h"

#include <optional>

#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "base/ParamGameEvent.h"
#include "base/StringHelper.h"
#include "common/CommonLogic.h"
#include "common/CompactJson.h"
#include "common/FacebookLogic.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "logic/HintDiscountLogic.h"
#include "logic/LogicManager.h"
#include "table/GameConfig.h"
#include "track/CashChange.h"
#include "track/TrackHelper.h"
#include "view/common/CCBDialog.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/ViewManager.h"

namespace {

const Logger& logger() {
    static const Logger instance("FirebaseTracker");
    return instance;
}

// For events that must carry parameters: a plain OrvEvent makes this cast throw std::bad_cast.
const ParamGameEvent& params(const OrvEvent& event) {
    return dynamic_cast<const ParamGameEvent&>(event);
}

FacebookLogic* facebook() {
    return CommonLogic::getInstance()->getFacebookLogic();
}

// The campaign named by a deep link "…facebook_ad_campaign=NAME", its query dropped; nothing
// when the link names none.
std::optional<std::string> facebookCampaign(const std::string& link) {
    // Cutting at the first '?' comes before the search, so a campaign named only in the query is
    // not found. For "app/facebook_ad_campaign=spring?x=1" the kept part ends in "=spring" and the
    // result is "spring". The name is all that follows the first '=', further '=' signs included.
    const std::string kept = link.substr(0, link.find('?'));
    const std::size_t equals = kept.find('=');
    if (kept.find("facebook_ad_campaign") == std::string::npos || equals == std::string::npos) {
        return std::nullopt;
    }
    return kept.substr(equals + 1);
}

// A member's text, or empty when it is missing, null or not a plain value.
std::string textOf(const Json::Value& value) {
    // asString cannot convert an array or object, so the type is tested first. A number or a
    // boolean passes and becomes its text.
    return value.isConvertibleTo(Json::stringValue) && !value.isNull() ? value.asString() : "";
}

}  // namespace

std::shared_ptr<FirebaseTracker> FirebaseTracker::create() {
    return std::make_shared<FirebaseTracker>();
}

FirebaseTracker::FirebaseTracker() {
    // The bridge is given a raw pointer to this object, so the destructor has to take it back.
    facebook()->getEventManager()->registerDeferredDeepLinkListener(this);
    logger().debug("Initialized the firebase analytics API");
    logger().debug("Enabling data collection.");
    m_service.setCollectionEnabled(true);
    logger().debug("minimum session %d ms, session time-out %d ms", MINIMUM_SESSION_MS,
                   SESSION_TIMEOUT_MS);
    registerEvents();
}

FirebaseTracker::~FirebaseTracker() {
    // The listeners go first, so no game event can reach the tracker while the rest is being shut
    // down.
    unRegisterEvents();
    logger().debug("Terminate the firebase analytics");
    m_service.setCollectionEnabled(false);
    facebook()->getEventManager()->unregisterDeferredDeepLinkListener(this);
}

void FirebaseTracker::registerEvents() {
    ListenOnEvent(GameEvent::GE_DIALOG_POP, [this](const OrvEvent&) { onScreen(); });
    ListenOnEvent(GameEvent::GE_DIALOG_PUSH, [this](const OrvEvent&) { onScreen(); });
    ListenOnEvent(GameEvent::GE_LOGIN, [this](const OrvEvent&) { onLogin(); });
    ListenOnEvent(GameEvent::GE_LEVEL_UP, [this](const OrvEvent&) { logLevelUp(); });
    listenToPlayEvents();
    // The starting cash a new player is given counts as cash earned in this report.
    ListenOnEvent(GameEvent::GE_USER_INIT, [this](const OrvEvent& event) { onReward(event); });
}

void FirebaseTracker::unRegisterEvents() {
    ClearEventConnection();
}

void FirebaseTracker::onFacebookDeferredDeepLink(const std::string& link) {
    logger().debug("deepLink:%s", link.c_str());
    if (link.empty()) {
        return;
    }
    const std::optional<std::string> campaign = facebookCampaign(link);
    // A link without a campaign reports nothing, while a link ending in "facebook_ad_campaign="
    // still reports an empty name.
    if (!campaign) {
        return;
    }
    logger().debug("facebookAdCampaign:%s", campaign->c_str());
    // The campaign is sent twice: as a property of the user and, below, as a campaign event with
    // an empty medium.
    m_service.send("setUserProperty", {{"name", "facebook_ad_campaign"}, {"value", *campaign}});
    logCampaign("facebook", *campaign, "");
}

void FirebaseTracker::logEarnVirtualCurrency(const std::string& type, const std::string& param,
                                             int cash) const {
    logger().debug("logEarnVirtualCurrency type:%s param:%s cash:%d", type.c_str(), param.c_str(),
                   cash);
    m_service.send(
        "earn_virtual_currency",
        {{"virtual_currency_name", "cash"}, {"value", cash}, {"type", type}, {"param", param}});
}

void FirebaseTracker::logSpendVirtualCurrency(const std::string& type, const std::string& param,
                                              int cash) const {
    logger().debug("logSpendVirtualCurrency type:%s param:%s cash:%d", type.c_str(), param.c_str(),
                   cash);
    // `type` goes out under two keys, as the item bought and as the kind of spending. The amount
    // is sent as a positive number; the event name alone marks it as spent.
    m_service.send("spend_virtual_currency", {{"item_name", type},
                                              {"virtual_currency_name", "cash"},
                                              {"value", cash},
                                              {"type", type},
                                              {"param", param}});
}

void FirebaseTracker::logLevelStart(const std::string& name) const {
    logger().debug("logLevelStart levelName:%s", name.c_str());
    m_service.send("level_start", {{"level_name", name}});
}

void FirebaseTracker::logLevelFinish(const std::string& name) const {
    logger().debug("logLevelFinish levelName:%s", name.c_str());
    // `success` is fixed at 1, so call this only for a puzzle that was completed.
    m_service.send("level_end", {{"level_name", name}, {"success", 1}});
}

void FirebaseTracker::logScreen(const std::string& name) const {
    m_service.send("setCurrentScreen", {{"screenName", name}, {"screenClass", name}});
}

void FirebaseTracker::logCampaign(const std::string& source, const std::string& campaign,
                                  const std::string& medium) const {
    logger().debug("logCampaign source:%s campaign:%s medium:%s", source.c_str(), campaign.c_str(),
                   medium.c_str());
    m_service.send("campaign_details",
                   {{"source", source}, {"medium", medium}, {"campaign", campaign}});
}

void FirebaseTracker::logAppOpen() const {
    logger().debug("Log AppOpen event.");
    m_service.send("app_open");
}

void FirebaseTracker::logLevelUp() const {
    logger().debug("Log level up event.");
    // The level is read when the event arrives, so the player's level must already be raised by
    // then.
    m_service.send("level_up", {{"level", TrackHelper::getLevel()}});
}

std::string FirebaseTracker::levelName() {
    // Regular level 12 gives "level_12" and daily-challenge level 3 gives "dc_level_3". The empty
    // name tells onLevelStart() and onLevelFinish() to send nothing.
    switch (TrackHelper::getRunningPuzzleType()) {
        case 0:
            return FormatStr("level_%d", TrackHelper::getRegularRunningPuzzleLevel());
        case 1:
            return FormatStr("dc_level_%d", TrackHelper::getDCRunningPuzzleLevel());
        default:
            return "";
    }
}

void FirebaseTracker::onScreen() {
    // An open dialog covers whatever is below it, so it is reported first. The puzzle is named
    // only when no dialog is left and the game view is shown.
    if (const CCBDialog* top = CCBDialogManager::GetTopDialog()) {
        logScreen(top->getName());
        return;
    }
    if (!ViewManager::GetInstance()->isGameShown()) {
        return;
    }
    switch (TrackHelper::getRunningPuzzleType()) {
        case 0:
            logScreen("puzzle_layer");
            break;
        case 1:
            logScreen("dc_puzzle_layer");
            break;
        default:
            break;
    }
}

void FirebaseTracker::onLogin() {
    const std::string id = OrvSDKUtil::getInstance()->GetUniqueUserId();
    // The id is cut to the first MAX_USER_ID characters; a shorter one is sent whole. It is sent
    // before the app-open event, so that event already follows the user id.
    m_service.send("setUserId", {{"userId", id.substr(0, MAX_USER_ID)}});
    logAppOpen();
    // The link is fetched only when its campaign could be reported. isReachable() looks at the
    // host's sink and the player's analytics setting, not at this service's own collection switch.
    if (AnalyticsService::isReachable()) {
        facebook()->fetchDeferredDeepLink();
    }
}

void FirebaseTracker::onLevelStart() {
    const std::string name = levelName();
    if (!name.empty()) {
        logLevelStart(name);
    }
}

void FirebaseTracker::onLevelFinish() {
    const std::string name = levelName();
    if (!name.empty()) {
        logLevelFinish(name);
    }
}

void FirebaseTracker::onHint(const OrvEvent& event) {
    // An empty first text marks a hint that is not reported as spending.
    if (TrackHelper::strParam(params(event), 0).empty()) {
        return;
    }
    // The price comes from the discount logic and not from the event, so the report shows the
    // price in force when this handler runs.
    const int price =
        GameRuntime::GetInstance()->getLogicManager()->getHintDiscountLogic()->getPrice();
    switch (TrackHelper::getRunningPuzzleType()) {
        case 0:
            // The detail is the bare level number, "37" for level 37, because the type already
            // tells regular and daily puzzles apart.
            logSpendVirtualCurrency("hint_regular",
                                    FormatStr("%d", TrackHelper::getRegularRunningPuzzleLevel()),
                                    price);
            break;
        case 1:
            logSpendVirtualCurrency("hint_dc",
                                    FormatStr("%d", TrackHelper::getDCRunningPuzzleLevel()), price);
            break;
        default:
            break;
    }
}

void FirebaseTracker::onDCPlayExpire(const OrvEvent& event) {
    // The event supplies only the detail; the amount is the configured price at the time of the
    // report.
    logSpendVirtualCurrency("dcPlayExpire", TrackHelper::strParam(params(event), 0),
                            GameConfig::getInstacne()->getInt("dailyChallengeExpireCash"));
}

void FirebaseTracker::onReward(const OrvEvent& event) {
    // Events that CashChange does not recognise, and purchases without a shop row, give no value
    // and are skipped.
    if (const auto change = CashChange::fromReward(params(event))) {
        logEarnVirtualCurrency(change->type, change->param, change->cash);
    }
}

// The id carries no parameters when sent as a plain event; there is then nothing to report.
void FirebaseTracker::onIAdAttribution(const OrvEvent& event) {
    const auto* attribution = dynamic_cast<const ParamGameEvent*>(&event);
    if (attribution == nullptr) {
        return;
    }
    const std::string json = TrackHelper::strParam(*attribution, 0);
    Json::Value value;
    // Text that does not parse is logged and dropped, so neither the user property nor the
    // campaign event is sent.
    if (!CompactJson::parse(json, value)) {
        logger().error("FirebaseTracker::onIAdAttribution parse iAdJsonStr:%s err", json.c_str());
        return;
    }
    // Member access by name is valid only on an object, so other JSON, such as an array, gives an
    // empty campaign. A missing member gives the same, and the empty campaign is still sent.
    const std::string campaign = value.isObject() ? textOf(value["iad-campaign-name"]) : "";
    logger().debug("iAdCampaign:%s", campaign.c_str());
    m_service.send("setUserProperty", {{"name", "iad_campaign"}, {"value", campaign}});
    logCampaign("iad", campaign, "");
}
