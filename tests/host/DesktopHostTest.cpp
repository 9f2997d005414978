/*
 * Drives a DesktopHost inside the test process, on a temporary data directory and with a shell
 * script in place of the program that opens addresses. The tests build their hosts from the
 * fixture's options and look at what came out: the answers themselves, the addresses the script
 * wrote down, the notification and analytics logs, or the reports a listener received from the
 * simulated store. Openers and purchases finish some time after the call that started them, so a
 * test has to wait before it reads their results.
 */
#include "host/DesktopHost.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include <json/json.h>

#include "base/AppConfig.h"
#include "engine/services/Files.h"
#include "host/InstallId.h"
#include "libOrvSDK/core/OrvIapHandler.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "support/BridgeTestSupport.h"
#include "support/TempDir.h"
#include "table/TableManager.h"

using bridgetest::HostInstalled;
using bridgetest::RecordingListeners;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

// Each test gets its own fixture object and so its own directory, script and logs.
class DesktopHostTest : public ::testing::Test {
protected:
    DesktopHostTest() : dir_("desktop-host") {
        std::ofstream script(dir_.file("opener.sh"));
        // The script appends its first argument as one line, so several openers can add to the
        // same file.
        script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << dir_.file("opened") << "\"\n";
        // Closing writes out the buffered text; the script must be complete before a host starts
        // it.
        script.close();
        ::chmod(dir_.file("opener.sh").c_str(), 0755);
    }
    void SetUp() override {
        ASSERT_TRUE(AppConfig::loadSettings(WORDLOOM_RESOURCE_DIR "/settings.json"));
    }

    DesktopHost::Options options(bool openUrls) const {
        DesktopHost::Options o;
        o.dataDir = dir_.path().string();
        o.seed = 5;
        o.openUrls = openUrls;
        o.showPlaceholder = false;
        // The short store delay and advertisement time keep the tests from waiting in real time.
        o.store.delay = std::chrono::milliseconds(1);
        o.adShowTime = std::chrono::milliseconds(1);
        o.opener = dir_.file("opener.sh");
        return o;
    }
    // What the opener was started with, once `count` addresses have arrived (it runs detached).
    std::vector<std::string> opened(std::size_t count) const {
        std::vector<std::string> lines;
        // Polls up to 500 times at 10 milliseconds, about five seconds, and reads the whole file
        // afresh each round. On a timeout it returns what has arrived, so the caller's comparison
        // fails and shows the lines instead of hanging.
        for (int wait = 0; wait < 500 && lines.size() < count; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            lines.clear();
            std::ifstream in(dir_.file("opened"));
            for (std::string line; std::getline(in, line);) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    TempDir dir_;
};

}  // namespace

TEST_F(DesktopHostTest, AnswersAsAGooglePlayHostWithTheBuildsVersion) {
    DesktopHost host(options(false));
    EXPECT_EQ(host.getIAPPlatform(), "GooglePlay");
    const std::optional<OrvPackageInfo> info = host.fetchPackageInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->versionName, AppConfig::VERSION_NAME);
    EXPECT_EQ(info->versionCode, std::to_string(AppConfig::VERSION_CODE));

    const std::optional<std::string> id = host.getUniqueId();
    ASSERT_TRUE(id && InstallId::isUuid(*id));
    // A second host on the same directory has to report the same id; an id made up per object
    // would fail here.
    EXPECT_EQ(DesktopHost(options(false)).getUniqueId(), id) << "one id per installation";
    EXPECT_NE(host.generateGUID(), host.generateGUID());
}

TEST_F(DesktopHostTest, OpensStorePagesAndMailWithTheOpener) {
    DesktopHost host(options(true));
    host.openAppInStoreByPackageName("com.wordloom.next");
    host.openAppInStoreByPackageName("https://example.org/update?x=1");
    host.openAppInStoreByPackageName("http://example.org/update");
    host.openAppInStoreByPackageName("com.x;id");
    // Address, subject and body are percent-encoded: @ becomes %40, a space %20 and & %26. The
    // ampersand in the body therefore cannot be read as the start of another mail field.
    host.contactUS("help@wordloom.example", "Feedback uniqueId(ab)", "Hello & bye");
    host.openUrl("https://en.wiktionary.org/wiki/cat");
    // Six requests were made but four addresses are expected: the plain http address and the name
    // with a semicolon must not reach the opener.
    std::vector<std::string> lines = opened(4);
    std::sort(lines.begin(), lines.end());  // each opener runs on its own
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "https://en.wiktionary.org/wiki/cat", "https://example.org/update?x=1",
                         "https://play.google.com/store/apps/details?id=com.wordloom.next",
                         "mailto:help%40wordloom.example?subject=Feedback%20uniqueId%28ab%29"
                         "&body=Hello%20%26%20bye"}));
}

TEST_F(DesktopHostTest, HeadlessRunsOpenNothingAndNotificationsGoToTheLog) {
    DesktopHost host(options(false));
    host.openUrl("https://en.wiktionary.org/wiki/cat");
    host.rateApp();
    EXPECT_TRUE(host.scheduleLocalNotification({{60, "1---Come back"}}));
    // An empty list is a valid schedule: it replaces the previous one and is logged with a count
    // of 0.
    EXPECT_TRUE(host.scheduleLocalNotification({}));
    const std::string log = readFile(dir_.file(DesktopHost::kNotificationLogName));
    EXPECT_NE(log.find("\t1---Come back\n"), std::string::npos) << log;
    EXPECT_NE(log.find("schedule replaced: 0 notification(s)\n"), std::string::npos) << log;
    // An opener would run detached, so its absence means something only after it has had time to
    // write.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(dir_.file("opened")));
}

TEST_F(DesktopHostTest, APurchaseRunsFromTheShopTableToThePurchaseListener) {
    TempDir writable("desktop-host-writable");
    eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
    ASSERT_TRUE(eg::Files::instance().setWritablePath(writable.path().string()));
    // Called for its effect alone, after the resource root and the writable path are set and
    // before the catalogue is taken.
    TableManager::getInstance();
    const SimulatedStore::Catalogue catalogue = DesktopHost::shopCatalogue();
    ASSERT_EQ(catalogue.count("com.wordloom.coins_250"), 1u);
    EXPECT_EQ(catalogue.at("com.wordloom.coins_250").price, "$0.99");
    EXPECT_EQ(catalogue.at("com.wordloom.coins_250").description, "250 coins");

    static RecordingListeners listeners;  // the facade keeps it
    // The listener is static and outlives the test, so reports from an earlier repetition in the
    // same process have to go.
    listeners.reports.clear();
    DesktopHost host(options(false));
    // Declared after host and therefore destroyed before it.
    HostInstalled installed(&host);
    OrvSDKUtil::getInstance()->Init(&listeners);
    orvsdk::OrvIapHandler* handler = OrvSDKUtil::getInstance()->GetIAPHandler();
    // The unknown product is left out of the products report checked below; it does not make the
    // request fail.
    handler->RequestProducts({"com.wordloom.coins_250", "com.unknown"});
    handler->BuyProduct("com.wordloom.coins_250");
    // The reports may be read only after the store has finished; they come in the order products,
    // local, success.
    host.store().waitUntilIdle();
    ASSERT_EQ(listeners.reports.size(), 3u);
    EXPECT_EQ(listeners.reports[0], "products com.wordloom.coins_250=$0.99");
    EXPECT_EQ(listeners.reports[1].rfind("local GPA.", 0), 0u) << listeners.reports[1];
    EXPECT_EQ(listeners.reports[2].rfind("success GPA.", 0), 0u) << listeners.reports[2];
    EXPECT_FALSE(handler->IsProductRequestPending());
}

TEST_F(DesktopHostTest, AnalyticsCallsGoToTheAnalyticsLogUnlessTurnedOff) {
    {
        DesktopHost host(options(false));
        ASSERT_NE(host.analyticsSink(), nullptr);
        host.analyticsSink()->record("firebase", "app_open", {});
        EXPECT_TRUE(host.logFacebookEvent("fb_mobile_level_achieved", "{\"fb_level\":3}\n"));
        // Valid JSON, but an array and not an object: the call is refused, and the list of events
        // below has no entry for it.
        EXPECT_FALSE(host.logFacebookEvent("broken", "[1]"));
        EXPECT_TRUE(host.fetchDeferredDeepLink());
        // Brings the records into the file before it is read back.
        host.analyticsSink()->flush();
    }
    std::vector<std::string> events;
    std::ifstream in(dir_.file(AnalyticsLog::kFileName));
    for (std::string line; std::getline(in, line);) {
        Json::Value value;
        // Every line of the log is a JSON document of its own.
        ASSERT_TRUE(Json::Reader().parse(line, value)) << line;
        events.push_back(value["service"].asString() + " " + value["event"].asString() + " " +
                         Json::FastWriter().write(value["params"]));
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"firebase app_open {}\n",
                                        "facebook fb_mobile_level_achieved {\"fb_level\":3}\n",
                                        "facebook fetchDeferredDeepLink {}\n"}));

    // Removed so that the last check can show that a host without analytics creates no log file.
    std::filesystem::remove(dir_.file(AnalyticsLog::kFileName));
    DesktopHost::Options off = options(false);
    off.analytics = false;
    DesktopHost host(off);
    EXPECT_EQ(host.analyticsSink(), nullptr);
    EXPECT_FALSE(host.logFacebookEvent("fb_mobile_level_achieved", "{}"));
    EXPECT_FALSE(host.fetchDeferredDeepLink());
    EXPECT_FALSE(std::filesystem::exists(dir_.file(AnalyticsLog::kFileName)));
}
