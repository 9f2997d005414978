// The SDK facade is one per process; each case sets the state it relies on (listener, host,
// enabled flag) itself.
#include "libOrvSDK/core/OrvSDKUtil.h"

#include <gtest/gtest.h>

#include "Platform/QXHostEntryPoints.h"
#include "libOrvSDK/core/NullOrvIapHandler.h"
#include "libOrvSDK/core/OrvIapHandler.h"
#include "libOrvSDK/core/OrvInterstitialAdListener.h"
#include "support/BridgeTestSupport.h"

using bridgetest::HostInstalled;
using bridgetest::OrvLogCapture;
using bridgetest::RecordingHost;
using bridgetest::RecordingListeners;

namespace {

// The cases that call Init share this one listener, so its reports pile up from case to case; a
// case that compares them has to clear them first.
RecordingListeners& listeners() {
    static RecordingListeners instance;  // outlives every use by the facade
    return instance;
}

}  // namespace

TEST(OrvSDKUtil, InitFetchesThePackageInfoAndConnectsTheStore) {
    OrvLogCapture log;
    RecordingHost host;
    // The host has to be in place before Init, because Init is the step that fetches the package
    // info and picks the store handler.
    HostInstalled installed(&host);
    OrvSDKUtil* sdk = OrvSDKUtil::getInstance();
    sdk->Init(&listeners());
    EXPECT_EQ(sdk->GetListener(), &listeners());
    EXPECT_EQ(sdk->GetPackageInfo().versionName, "2.3.4");
    EXPECT_EQ(sdk->GetPackageInfo().versionCode, "234");
    EXPECT_TRUE(log.has("Fetch package info with version name 2.3.4, version code 234"));
    // The cast also yields null for a null handler, so it is the purchase below that shows a
    // working handler is there.
    EXPECT_EQ(dynamic_cast<orvsdk::NullOrvIapHandler*>(sdk->GetIAPHandler()), nullptr)
        << "a host with a store gets the real handler";

    sdk->GetIAPHandler()->BuyProduct("com.wordloom.coins_250");
    EXPECT_EQ(host.calls, std::vector<std::string>{"purchase com.wordloom.coins_250"});
}

TEST(OrvSDKUtil, WithoutAHostEverythingAnswersItsMissingValue) {
    OrvLogCapture log;
    OrvSDKUtil* sdk = OrvSDKUtil::getInstance();
    // Init fetches the package info anew, so the versions must read empty even if an earlier case
    // in the same process left 2.3.4 behind.
    sdk->Init(&listeners());
    EXPECT_EQ(sdk->GetPackageInfo().versionName, "");
    EXPECT_EQ(sdk->GetPackageInfo().versionCode, "");
    EXPECT_TRUE(log.has("Can not find function fetchPackageInfo in OrvHost"));
    EXPECT_TRUE(log.has("IAP Handler initialize failed"));
    EXPECT_EQ(sdk->GetUniqueUserId(), "");
    EXPECT_EQ(sdk->GenerateGUID(), "");
    sdk->PrepareAD();
    EXPECT_TRUE(log.has("Can not find method OrvHost.loadAD"));
    sdk->TrackEvent("level_up", {{"level", "3"}});
    EXPECT_TRUE(log.has("Can not find method TrackEvent"));

    // When the store fails to initialize, the facade holds a do-nothing handler, so callers can
    // use GetIAPHandler() without a null check. The assertion is fatal because the next statement
    // dereferences the handler.
    ASSERT_NE(dynamic_cast<orvsdk::NullOrvIapHandler*>(sdk->GetIAPHandler()), nullptr)
        << "purchases then do nothing";
    sdk->GetIAPHandler()->BuyProduct("com.wordloom.coins_250");
    EXPECT_TRUE(
        log.has("This is NullOrvIapHandler::BuyProduct. You should define "
                "_ORV_IAP_ENABLED_ in the product environment"));
}

// Channels cannot be taken back, so the cases before and after the first registration run in
// this order.
TEST(OrvSDKUtil, InterstitialsFinishAtOnceWithoutAChannelOrWhileDisabled) {
    OrvLogCapture log;
    RecordingHost host;
    HostInstalled installed(&host);
    OrvSDKUtil* sdk = OrvSDKUtil::getInstance();
    sdk->Init(&listeners());
    // The rest of the case depends on no channel being registered yet in this process, so it stops
    // here if one is.
    ASSERT_TRUE(sdk->GetAdController().GetChannels().empty());
    listeners().reports.clear();

    sdk->SetEnableAD(true);
    EXPECT_TRUE(log.has("SetEnableAD, Ad is now set to enabled"));
    sdk->ShowAD(0, "");
    sdk->ShowADWhenReady(0, "");
    EXPECT_EQ(listeners().reports,
              (std::vector<std::string>{"ad finished [] 0 2", "ad finished [] 0 2"}))
        << "no channel: result 2 before the call returns";

    ASSERT_TRUE(QXHostEntryPoints::onRegisterAdChannel("channel_test", 1, false));
    // A repeated channel name is refused and leaves the first entry as it was: the total weight
    // stays 1, neither 4 nor 5.
    EXPECT_FALSE(QXHostEntryPoints::onRegisterAdChannel("channel_test", 4, false));
    EXPECT_EQ(sdk->GetAdController().GetTotalWeight(), 1);
    listeners().reports.clear();
    // With a single channel registered the pick is certain, so the exact host calls can be
    // compared.
    sdk->ShowAD(0, "");
    sdk->ShowADWhenReady(0, "LevelClear");
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"showAdByChannel channel_test 0 []",
                                        "showAdWhenReady channel_test 0 [LevelClear]"}));
    EXPECT_TRUE(listeners().reports.empty()) << "the host reports later";

    sdk->SetEnableAD(false);
    EXPECT_TRUE(log.has("SetEnableAD, Ad is now set to disabled"));
    // The report names no channel although channel_test is registered: a disabled facade finishes
    // with result 2, the same as having no channel.
    sdk->ShowAD(0, "");
    EXPECT_EQ(listeners().reports, std::vector<std::string>{"ad finished [] 0 2"});
    EXPECT_EQ(host.calls.size(), 2u) << "disabled ads never reach the host";

    sdk->SetEnableAD(true);
    // The channel is picked and asked this time, so the report carries its name and result 1,
    // unlike the empty name and result 2 above.
    host.showsAds = false;
    listeners().reports.clear();
    sdk->ShowAD(0, "");
    EXPECT_EQ(listeners().reports, std::vector<std::string>{"ad finished [channel_test] 0 1"})
        << "a host that cannot show still lets the caller go on";
    // The flag lives in the process-wide facade and would otherwise stay enabled for later cases.
    sdk->SetEnableAD(false);
}

TEST(OrvSDKUtil, KeepsTheFirstInterstitialListener) {
    // Every callback is empty because the case compares only the listeners' addresses.
    struct Listener : OrvInterstitialAdListener {
        void onShowAdSucceeded(const std::string&, const std::string&,
                               const std::vector<int>&) override {}
        void onShowAdFailed(const std::string&) override {}
        void onTryLoadAd(const std::string&) override {}
        void onLoadAdSucceeded(const std::string&, int) override {}
        void onLoadAdFailed(const std::string&, const std::string&) override {}
        void onPresentScreen() override {}
        void onDismissScreen() override {}
    };
    // Both are static because the facade still holds the pointer after this case returns.
    static Listener first;
    static Listener second;
    OrvSDKUtil* sdk = OrvSDKUtil::getInstance();
    sdk->SetInterstitialAdListener(&first);
    // The second call is ignored rather than replacing the first. This holds only while nothing
    // earlier in the process has set a listener.
    sdk->SetInterstitialAdListener(&second);
    EXPECT_EQ(sdk->GetInterstitialAdListener(), &first);
}
