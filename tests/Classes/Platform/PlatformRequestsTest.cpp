/*
 * Checks what the game gets back from platform requests in three situations: no host, a plain
 * OrvHost, and a RequestHost that overrides the calls. QXPlatformUtil forwards a request to the
 * installed host and falls back when that host does not answer. RequestHost turns each request
 * into a line of text, so a test can compare the whole call history at once. The URL tests need no
 * host, as they only compare encoded strings.
 */
#include <gtest/gtest.h>

#include "Platform/QXHostEntryPoints.h"
#include "Platform/QXPlatformUtil.h"
#include "Platform/QXUrl.h"
#include "support/BridgeTestSupport.h"
#include "support/TempDir.h"

using bridgetest::HostInstalled;
using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

// A host that offers the game's requests and notes them.
class RequestHost : public OrvHost {
public:
    std::vector<std::string> calls;
    // Empty until a test sets it, which stands for a host that has the method but no answer.
    std::optional<std::string> platform;

    std::optional<std::string> getIAPPlatform() override { return platform; }
    bool contactUS(const std::string& a, const std::string& s, const std::string& b) override {
        calls.push_back("contactUS " + a + "|" + s + "|" + b);
        return true;
    }
    bool scheduleLocalNotification(const std::map<int, std::string>& notifications) override {
        calls.push_back("schedule " + std::to_string(notifications.size()));
        return true;
    }
};

}  // namespace

TEST(QXPlatformUtil, StorePlatformIsGooglePlayUnlessTheHostSaysOtherwise) {
    EXPECT_EQ(QXPlatformUtil::GetIapPlatform(), "GooglePlay") << "no host";
    OrvHost bare;
    {
        // The inner scope ends this installation before the next host is installed.
        HostInstalled installed(&bare);
        EXPECT_EQ(QXPlatformUtil::GetIapPlatform(), "GooglePlay") << "a host without it";
    }
    RequestHost host;
    HostInstalled installed(&host);
    EXPECT_EQ(QXPlatformUtil::GetIapPlatform(), "GooglePlay") << "a host that cannot say";
    host.platform = "Amazon";
    EXPECT_EQ(QXPlatformUtil::GetIapPlatform(), "Amazon");
    EXPECT_EQ(QXPlatformUtil::GetPlatform(), "android");
}

TEST(QXPlatformUtil, RequestsTheHostLacksFallBack) {
    TempDir dir("platform-missing");
    LogCapture log(dir.file("log.txt"));
    OrvHost bare;
    HostInstalled installed(&bare);
    // The first five requests go to a host that overrides none of them, so they must return
    // without crashing; only the notification one is checked for its warning.
    QXPlatformUtil::RateApp();
    QXPlatformUtil::GoUpdate("com.wordloom.game");
    QXPlatformUtil::ContactUS("a@b.c", "s", "b");
    QXPlatformUtil::registerNotificaiton();
    QXPlatformUtil::ScheduleLocalNotification({{86400, "1---Come back"}});
    EXPECT_NE(
        log.text().find("WARN QXPlatformUtil: Failed to find scheduleLocalNotification method"),
        std::string::npos);

    RequestHost host;
    // Installed while the bare host's guard is still alive; the newest host receives the calls.
    HostInstalled offered(&host);
    QXPlatformUtil::ContactUS("a@b.c", "Feedback", "Hi");
    // An empty map is still passed on, hence "schedule 0".
    QXPlatformUtil::ScheduleLocalNotification({});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"contactUS a@b.c|Feedback|Hi", "schedule 0"}));
}

TEST(QXUrl, EncodesEveryReservedByteAndBuildsMailAddresses) {
    EXPECT_EQ(QXUrl::PercentEncode("Az09-._~"), "Az09-._~");
    // Each reserved byte becomes a percent sign and two upper-case hex digits: a space is %20 and
    // the newline, byte 0x0A, is %0A.
    EXPECT_EQ(QXUrl::PercentEncode("a b&c=d?e#f/g%h+i\n"), "a%20b%26c%3Dd%3Fe%23f%2Fg%25h%2Bi%0A");
    // Address, subject and body are encoded one by one, so an & inside the body becomes %26 while
    // the & that separates the fields stays as it is.
    EXPECT_EQ(QXUrl::MailTo("help@wordloom.example", "Feedback --- version(1.0(1))", "a&b\nc"),
              "mailto:help%40wordloom.example?subject=Feedback%20---%20version%281.0%281%29%29"
              "&body=a%26b%0Ac");
}

TEST(QXHostEntryPoints, GameNoticesAnswerAsTheHostExpects) {
    EXPECT_TRUE(QXHostEntryPoints::isExistingUser());
    EXPECT_EQ(QXHostEntryPoints::getAdMobUnitId(), "DEFAULT_ADMOB_UNIT_ID");
}
