#pragma once

#include <optional>
#include <string>

#include "base/GameRuntime.h"
#include "base/QXClock.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "store/PendingIAPRecords.h"
#include "support/BridgeTestSupport.h"
#include "support/LogicTestSupport.h"

namespace shoptest {

// A store host that notes requests and purchases and answers with a chosen purchase platform.
class ShopHost : public bridgetest::RecordingHost {
public:
    std::optional<std::string> platform;
    std::optional<std::string> getIAPPlatform() override { return platform; }
};

// The logic tests' runtime over the small shop table of tests/data/logic/iap_shop.tsv, with a
// recording store host connected to the SDK for the test's length (the SDK goes back to its
// store-less handler afterwards).
class ShopTest : public logictest::LogicTest {
protected:
    // Lines of the fixture shop table.
    static constexpr int kSmallLine = 0;
    static constexpr int kMediumLine = 1;
    static constexpr int kThanksLine = 3;
    static constexpr int kBigThanksLine = 4;
    static constexpr int kWelcomeLine = 5;
    static constexpr int kSaleLine = 7;

    void SetUp() override {
        LogicTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        installTables({{TableManager::IAP_SHOP, fixture("iap_shop.tsv")}});
        store()->getPendingIAPRecords()->reset();
        OrvHost::Install(&host);
        OrvSDKUtil::getInstance()->Init(GameRuntime::GetInstance().get());
        host.calls.clear();
    }

    void TearDown() override {
        OrvHost::Install(nullptr);
        OrvSDKUtil::getInstance()->Init(GameRuntime::GetInstance().get());
        store()->getPendingIAPRecords()->reset();
        QXClock::clearFixed();
        LogicTest::TearDown();
    }

    ShopHost host;
};

}  // namespace shoptest
