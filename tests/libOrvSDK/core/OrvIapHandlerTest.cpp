/*
 * Exercises the purchase bridge in both directions: product requests and purchases going out to a
 * host, and product lists and transaction results coming back to a listener. Outgoing calls go
 * through a handler built inside the test and appear as strings in the recording host's call list.
 * Transaction results enter through static host entry points instead and end up at the listener
 * that was last passed to the SDK singleton. That singleton outlives a test, so the fixture
 * registers its own listener before each case.
 */
#include "libOrvSDK/core/OrvIapHandler.h"

#include <gtest/gtest.h>

#include <thread>

#include "Platform/QXHostEntryPoints.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "support/BridgeTestSupport.h"

using bridgetest::HostInstalled;
using bridgetest::OrvLogCapture;
using bridgetest::RecordingHost;
using bridgetest::RecordingListeners;

namespace {

// The store reports through the host entry points to the facade's purchase listener.
class OrvIapHandlerTest : public ::testing::Test {
protected:
    // Runs before the test body installs its host, so the facade is set up without the host that
    // the case goes on to use.
    void SetUp() override { OrvSDKUtil::getInstance()->Init(&listeners_); }

    RecordingListeners listeners_;
    OrvLogCapture log_;
};

}  // namespace

TEST_F(OrvIapHandlerTest, KeepsOneProductRequestInFlight) {
    RecordingHost host;
    HostInstalled installed(&host);
    orvsdk::OrvIapHandler handler;
    ASSERT_TRUE(handler.Initialize());
    handler.RequestProducts({"a", "b"});
    // A second request is dropped, not queued: the host sees only "a b", and "c" has to be asked
    // for again once the first answer is in.
    handler.RequestProducts({"c"});
    EXPECT_TRUE(log_.has("A product request has already been sent!"));
    EXPECT_EQ(host.calls, std::vector<std::string>{"getProductsInfo a b"});
    EXPECT_TRUE(handler.IsProductRequestPending());

    const std::map<std::string, orvsdk::OrvIapProduct> products = {{"a", {"$0.99", "A", "a"}}};
    handler.OnReceivedProducts(&products);
    EXPECT_EQ(listeners_.reports, std::vector<std::string>{"products a=$0.99"});
    handler.RequestProducts({"c"});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"getProductsInfo a b", "getProductsInfo c"}))
        << "an answered request lets the next one go";

    // The request for "c" is pending here, so the null map counts as its failed answer: the
    // pending flag clears, but the listener's report count stays at 1.
    handler.OnReceivedProducts(nullptr);
    EXPECT_TRUE(log_.has("Receive products failed with null product map"));
    EXPECT_EQ(listeners_.reports.size(), 1u);
    EXPECT_FALSE(handler.IsProductRequestPending()) << "a failed request can be retried";
}

TEST_F(OrvIapHandlerTest, AHostWithoutAStoreLeavesNoRequestPending) {
    // The plain base class has no store behind it. The pending flag must fall back to false, or
    // the rule of one request in flight would block later requests.
    OrvHost bare;
    HostInstalled installed(&bare);
    orvsdk::OrvIapHandler handler;
    handler.RequestProducts({"a"});
    EXPECT_FALSE(handler.IsProductRequestPending());
    EXPECT_TRUE(log_.has("Can not find method getProductsInfo"));
    handler.BuyProduct("a");
    EXPECT_TRUE(log_.has("Can not find method purchase"));
}

TEST_F(OrvIapHandlerTest, TransactionReportsReachTheListenerFromTheHostThread) {
    const orvsdk::OrvIapTransaction transaction{"GPA.1-2", "com.wordloom.coins_250", "{receipt}"};
    std::thread host([&] {
        QXHostEntryPoints::didCompleteTransactionLocally(transaction);
        QXHostEntryPoints::didCompleteTransactionAndVerifySucceed(transaction);
        QXHostEntryPoints::didFailedTransaction(&transaction);
        QXHostEntryPoints::cancelledTransaction(&transaction);
        // Only the failed and cancelled entry points take a pointer, so only these two can be
        // handed a null transaction.
        QXHostEntryPoints::didFailedTransaction(nullptr);
        QXHostEntryPoints::cancelledTransaction(nullptr);
    });
    // The reports are read only after the join, which makes the thread's writes visible here
    // without a lock.
    host.join();
    EXPECT_EQ(
        listeners_.reports,
        (std::vector<std::string>{
            "local GPA.1-2 com.wordloom.coins_250",
            "success GPA.1-2 com.wordloom.coins_250 {receipt}", "failed [com.wordloom.coins_250]",
            "cancelled [com.wordloom.coins_250]", "failed []", "cancelled []"}))
        << "a null transaction reports an empty identifier";
}

TEST_F(OrvIapHandlerTest, PaymentChannelLookUpsAnswerNothing) {
    EXPECT_EQ(QXHostEntryPoints::getPayCodeFromSku(3, "sku"), std::nullopt);
    EXPECT_EQ(QXHostEntryPoints::getSkuFromPayCode(3, "code"), std::nullopt);
    EXPECT_EQ(QXHostEntryPoints::getProductsInfo(3, "x"), std::nullopt);
    EXPECT_TRUE(log_.has("getPayCodeFromSku, payment channel 3 gets product info"));
}
