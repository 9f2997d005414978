/*
 * Answers the game's platform calls on a desktop by passing each one to a helper: the simulated
 * store, the simulated ad network, the notification log, the analytics log or the address opener.
 * `optionsFor` turns the command line into options, the constructor builds the helpers from them,
 * and `start` makes this object the installed host. Calls then arrive through the `OrvHost`
 * overrides. Results of purchases and ads do not come back as return values: the helpers report
 * them later through the `QXHostEntryPoints` functions bound here.
 */
#include "host/DesktopHost.h"

#include <filesystem>

#include "Platform/QXHostEntryPoints.h"
#include "Platform/QXUrl.h"
#include "base/AppConfig.h"
#include "base/Logger.h"
#include "base/QXClock.h"
#include "common/CompactJson.h"
#include "common/LogLogic.h"
#include "engine/app/Stage.h"
#include "host/InstallId.h"
#include "host/NodeAdPlaceholder.h"
#include "libOrvSDK/core/OrvLog.h"
#include "table/ShopCatalogue.h"

namespace {

const Logger& logger() {
    static const Logger instance("DesktopHost");
    return instance;
}

// The app's own store page, for rating.
constexpr const char* kPackageName = "com.wordloom.game";

// None of the allowed characters has a meaning of its own in a web address, so an accepted name
// can be appended to `kStorePage` without escaping. "a&b" is refused, since its "&" would start
// another query parameter.
bool isPackageName(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

// Each outcome of a purchase has its own entry point. The reports hold only function addresses and
// no pointer to this host.
SimulatedStore::Reports storeReports() {
    SimulatedStore::Reports reports;
    reports.products = &QXHostEntryPoints::onReceivedProducts;
    reports.completedLocally = &QXHostEntryPoints::didCompleteTransactionLocally;
    reports.verified = &QXHostEntryPoints::didCompleteTransactionAndVerifySucceed;
    reports.failed = &QXHostEntryPoints::didFailedTransaction;
    reports.cancelled = &QXHostEntryPoints::cancelledTransaction;
    return reports;
}

SimulatedAdNetwork::Reports adReports() {
    SimulatedAdNetwork::Reports reports;
    reports.registerChannel = &QXHostEntryPoints::onRegisterAdChannel;
    reports.finished = &QXHostEntryPoints::didAdFinished;
    reports.presented = &QXHostEntryPoints::presentScreen;
    reports.dismissed = &QXHostEntryPoints::dismissScreen;
    return reports;
}

// Null means that ads play with nothing drawn over the scene.
std::unique_ptr<AdPlaceholder> placeholder(bool wanted) {
    return wanted ? std::make_unique<NodeAdPlaceholder>() : nullptr;
}

}  // namespace

DesktopHost::Options DesktopHost::optionsFor(const HostOptions& command, const HostPaths& paths) {
    static const std::map<std::string, SimulatedStore::Answer> answers = {
        {"verified", SimulatedStore::Answer::Verified},
        {"failed", SimulatedStore::Answer::Failed},
        {"cancelled", SimulatedStore::Answer::Cancelled}};
    Options options;
    options.dataDir = paths.data;
    // Without a seed on the command line the store gets 0, the same in each run.
    options.seed = command.seed.value_or(0);
    options.openUrls = !command.headless;
    // Stays on in headless runs too, where a screenshot can still show that an ad is up.
    options.showPlaceholder = true;
    // An answer that is not in the table counts as verified. `HostOptions::parse` lets only these
    // three words through, so the fallback serves options filled in by other means.
    const auto answer = answers.find(command.storeAnswer);
    options.store.answer =
        answer != answers.end() ? answer->second : SimulatedStore::Answer::Verified;
    options.store.replayCompleted = command.storeReplay;
    // A headless run has no window for a player to answer in, so its purchases skip the question.
    options.confirmPurchases = !command.headless;
    options.analytics = !command.noAnalytics;
    return options;
}

// Members are built in the order the header declares them. `options_` comes first because the
// others read it, and the parameter is already moved from by then, so the initialisers must use
// `options_`. The ad network gets a way to post work to the stage's main thread, since it reports
// from a thread of its own while the placeholder belongs to the scene.
DesktopHost::DesktopHost(Options options)
    : options_(std::move(options)),
      opener_(options_.opener),
      notifications_((std::filesystem::path(options_.dataDir) / kNotificationLogName).string()),
      analytics_(
          options_.analytics
              ? std::make_unique<AnalyticsLog>(
                    (std::filesystem::path(options_.dataDir) / AnalyticsLog::kFileName).string())
              : nullptr),
      store_(&DesktopHost::shopCatalogue, storeReports(), options_.seed),
      adNetwork_(
          adReports(), placeholder(options_.showPlaceholder),
          [](std::function<void()> fn) { eg::Stage::instance().postToMain(std::move(fn)); },
          options_.adShowTime) {
    store_.setScript(options_.store);
    if (options_.confirmPurchases) {
        // The callback holds `this`, which stays valid because the store is a member. `answer`
        // moves into the panel, which keeps it while the question is open.
        store_.setConfirm(
            [this](const orvsdk::OrvIapProduct& product, std::function<void(bool)> answer) {
                confirmPanel_.ask(product, std::move(answer));
            });
    }
    // Read once here, so `getUniqueId` gives the same id for the life of the host.
    installId_ = InstallId::load(options_.dataDir);
}

DesktopHost::~DesktopHost() {
    // Another host may have been installed since, and that one must stay in place.
    if (OrvHost::Installed() == this) {
        OrvHost::Install(nullptr);
    }
}

void DesktopHost::start() {
    // The game's log carries the SDK's texts and alone decides which reach the console, so
    // the console level holds for the SDK too.
    OrvSetHostLog(
        [](int level, const char* text) { LogLogic::shared().log(level, "OrvSDK", text); });
    // This receiver drops whatever it is given, as the texts already reach the game's log through
    // the one set above.
    OrvRedirectLog([](int, const char*) {}, 0);
    OrvHost::Install(this);
    // Comes last, so that the channel is registered when this host is already installed and can
    // take calls.
    adNetwork_.start();
}

// Only price, title and description are filled in; the identifier is the key of the entry. A pack
// with 500 in `cash` is described as "500 coins".
SimulatedStore::Catalogue DesktopHost::shopCatalogue() {
    SimulatedStore::Catalogue catalogue;
    for (const ShopCatalogue::Product& item : ShopCatalogue::products()) {
        orvsdk::OrvIapProduct product;
        product.price = item.price;
        product.title = item.name;
        product.description = std::to_string(item.cash) + " coins";
        catalogue.emplace(item.googlePlayId, std::move(product));
    }
    return catalogue;
}

std::optional<std::string> DesktopHost::getIAPPlatform() {
    return kIapPlatform;
}

bool DesktopHost::rateApp() {
    return openAppInStoreByPackageName(kPackageName);
}

// The update prompt may name an https page; anything else must be a plain package name.
bool DesktopHost::openAppInStoreByPackageName(const std::string& package) {
    // The https test has to come first, because a web address contains ":" and "/" and would fail
    // the name test. A plain http address fails both and is only logged.
    if (QXUrl::IsSecureWebAddress(package)) {
        openAddress(package);
    } else if (isPackageName(package)) {
        openAddress(kStorePage + package);
    } else {
        logger().error("refused a store page that is neither https nor a package name");
    }
    return true;
}

bool DesktopHost::contactUS(const std::string& address, const std::string& subject,
                            const std::string& body) {
    openAddress(QXUrl::MailTo(address, subject, body));
    return true;
}

bool DesktopHost::scheduleLocalNotification(const std::map<int, std::string>& notifications) {
    if (!notifications_.replace(notifications, QXClock::now())) {
        logger().error("cannot write %s", notifications_.path().c_str());
    }
    return true;
}

bool DesktopHost::openUrl(const std::string& url) {
    openAddress(url);
    return true;
}

// Null when analytics are turned off, so the caller must check. The host keeps ownership.
OrvAnalyticsSink* DesktopHost::analyticsSink() {
    return analytics_.get();
}

// The parameters go into the log as the object's members, in the order the object keeps them.
bool DesktopHost::logFacebookEvent(const std::string& name, const std::string& parametersJson) {
    if (!analytics_) {
        return false;
    }
    // The text must parse and also be an object: "[1,2]" is valid JSON but has no member names, so
    // it is refused and nothing is recorded.
    Json::Value parameters;
    if (!CompactJson::parse(parametersJson, parameters) || !parameters.isObject()) {
        logger().error("a Facebook event with unreadable parameters: %s", name.c_str());
        return false;
    }
    OrvAnalyticsSink::Params params;
    for (const std::string& member : parameters.getMemberNames()) {
        params.emplace_back(member, parameters[member]);
    }
    // Goes into the same log as the calls made through `analyticsSink`, so both kinds keep their
    // common order.
    analytics_->record("facebook", name, params);
    return true;
}

bool DesktopHost::fetchDeferredDeepLink() {
    if (!analytics_) {
        return false;
    }
    // The empty list gives a line with "params":{}.
    analytics_->record("facebook", "fetchDeferredDeepLink", {});
    return true;
}

std::optional<std::string> DesktopHost::getUniqueId() {
    return installId_;
}

// Unlike `getUniqueId`, asks for a new id on each call and keeps none of them.
std::optional<std::string> DesktopHost::generateGUID() {
    return InstallId::randomUuid();
}

std::optional<OrvPackageInfo> DesktopHost::fetchPackageInfo() {
    return OrvPackageInfo{AppConfig::VERSION_NAME, std::to_string(AppConfig::VERSION_CODE)};
}

// The unit ids and the floor mode go no further than this log line; the simulated network is not
// given them.
bool DesktopHost::initAdMob(int floorMode, const std::vector<std::string>& interstitialIds,
                            const std::vector<std::string>& bannerIds) {
    logger().info("ad network set up: floor mode %d, %zu interstitial and %zu banner units",
                  floorMode, interstitialIds.size(), bannerIds.size());
    return true;
}

bool DesktopHost::loadAD() {
    adNetwork_.load();
    return true;
}

// Differs from `showAdWhenReady` only in the flag, which is true there. The text argument is
// ignored in both.
bool DesktopHost::showAdByChannel(const std::string& channel, int slot, const std::string&) {
    adNetwork_.show(channel, slot, false);
    return true;
}

bool DesktopHost::showAdWhenReady(const std::string& channel, int slot, const std::string&) {
    adNetwork_.show(channel, slot, true);
    return true;
}

bool DesktopHost::showBannerAdByChannel(const std::string&, bool, bool) {
    adNetwork_.showBanner();
    return true;
}

bool DesktopHost::hideBannerAdByChannel(const std::string&) {
    adNetwork_.hideBanner();
    return true;
}

bool DesktopHost::trackEvent(const std::string& name,
                             const std::map<std::string, std::string>& values) {
    // Logs the number of values and not their contents, and writes nothing to the analytics log.
    logger().debug("event %s with %zu values", name.c_str(), values.size());
    return true;
}

bool DesktopHost::getProductsInfo(const std::vector<std::string>& identifiers) {
    store_.requestProducts(identifiers);
    return true;
}

// True means only that the request was handed to the store. The outcome arrives later through one
// of the functions bound in `storeReports`.
bool DesktopHost::purchase(const std::string& identifier) {
    store_.buy(identifier);
    return true;
}

// Every address the host opens passes through here, so this one check covers rating, store pages,
// mail and `openUrl`. The log line gives the length alone, which keeps a mail's recipient and text
// out of it.
void DesktopHost::openAddress(const std::string& url) {
    if (!options_.openUrls) {
        logger().info("not opening a %zu-byte address in a run without a desktop", url.size());
        return;
    }
    opener_.open(url);
}
