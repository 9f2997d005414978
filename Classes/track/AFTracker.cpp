/*
 * Passes game events on to one analytics service whose collection starts switched off. The launch
 * handler checks the developer key and switches collection on only when the key has the right
 * form. The other handlers send without checking, since the service itself drops calls while
 * collection is off.
 */
#include "track/AFTracker.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/AppConfig.h"
#include "base/Logger.h"
#include "base/ParamGameEvent.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "table/TableColumns.h"
#include "track/TrackHelper.h"

namespace {

const Logger& logger() {
    static const Logger instance("AFTracker");
    return instance;
}

constexpr std::size_t kDevKeyLength = 22;

// A table price (a float) as the decimal number it was written as, so that 0.99 stays 0.99.
double decimalPrice(float price) {
    char text[32];
    // to_chars writes the shortest text that reads back as the same float, and from_chars reads
    // that text as a double. Widening 0.99f directly would give about 0.99000001 instead of 0.99.
    const auto written = std::to_chars(text, text + sizeof text, price);
    double value = 0;
    std::from_chars(text, written.ptr, value);
    return value;
}

}  // namespace

std::shared_ptr<AFTracker> AFTracker::create() {
    return std::make_shared<AFTracker>();
}

AFTracker::AFTracker() {
    // Must come before the listeners: the service starts with collection on, and nothing may go
    // out before the key is checked.
    m_service.setCollectionEnabled(false);
    registerEvents();
}

AFTracker::~AFTracker() {
    unRegisterEvents();
}

bool AFTracker::isDevKey(const std::string& key) {
    // Tests the form only. The cast is needed because isalnum is undefined for negative char
    // values.
    return key.size() == kDevKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0;
           });
}

void AFTracker::registerEvents() {
    ListenOnEvent(GameEvent::GE_APP_FINISH_LAUNCHING,
                  [this](const OrvEvent&) { onAppFinishLaunching(); });
    ListenOnEvent(GameEvent::GE_APP_ENTER_FOREGROUND,
                  [this](const OrvEvent&) { onAppEnterForeground(); });
    ListenOnEvent(GameEvent::GE_APP_ENTER_BACKGROUND, [](const OrvEvent&) {});
    ListenOnEvent(GameEvent::GE_LEVEL_UP, [this](const OrvEvent&) { onLevelUp(); });
    ListenOnEvent(GameEvent::GE_IAP_VERIFY_SUCC,
                  [this](const OrvEvent& event) { onIAPSucc(event); });
}

void AFTracker::unRegisterEvents() {
    ClearEventConnection();
}

// The key itself is a secret of the build: it is checked, never logged or sent anywhere else.
void AFTracker::onAppFinishLaunching() {
    const bool keySet = isDevKey(AppConfig::setting(DEV_KEY_SETTING));
    if (!keySet) {
        logger().warn("the AppsFlyer developer key is missing or malformed");
    }
    // Set before the two calls below, which would otherwise be dropped even with a good key.
    m_service.setCollectionEnabled(keySet);
    m_service.send("trackAppLaunch");
    m_service.send("setCustomerUserId",
                   {{"customerUserId", OrvSDKUtil::getInstance()->GetUniqueUserId()}});
}

void AFTracker::onAppEnterForeground() {
    m_service.send("trackAppLaunch");
}

void AFTracker::onLevelUp() {
    m_service.send("af_level_achieved", {{"af_level", TrackHelper::getLevel()}});
}

void AFTracker::onIAPSucc(const OrvEvent& event) {
    // The event's first integer selects the shop row. The reference cast throws std::bad_cast if
    // the event carries no parameters.
    const FIELD* row = TrackHelper::getShopRow(
        TrackHelper::intParam(dynamic_cast<const ParamGameEvent&>(event), 0));
    if (row == nullptr) {
        return;
    }
    // Revenue is the developer's share of the price: 0.99 * 0.7 = 0.693.
    m_service.send("af_purchase",
                   {{"af_revenue", decimalPrice(row[IapShopColumn::USD].fValue) * REVENUE_SHARE},
                    {"af_content_id", std::to_string(row[IapShopColumn::ID].iValue)},
                    {"af_currency", "USD"}});
}
