#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "common/LogLogic.h"
#include "libOrvSDK/core/OrvIapHandler.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "support/ShopTestSupport.h"

namespace {

constexpr int kOrders = 150;
// What one "gp.small" of the fixture shop table pays.
constexpr int kSmallCash = 100;
constexpr float kFrame = 1.0f / 60.0f;

class IAPReportThreads : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        LogLogic::shared().setConsoleLevel(LogLogic::ERROR + 1);
    }
    void TearDown() override {
        LogLogic::shared().setConsoleLevel(LogLogic::INFO);
        ShopTest::TearDown();
    }
};

}  // namespace

// The store's thread reports completed, confirmed, repeated and failed purchases while the
// game thread plays frames: every order pays exactly once, on the game thread, and the
// confirmations all arrive.
TEST_F(IAPReportThreads, StoreReportsFromItsThreadWhileTheGamePlaysFrames) {
    givePlayer(3, 0, false);
    puzzletest::EventLog events({GameEvent::GE_IAP_SUCC, GameEvent::GE_IAP_VERIFY_SUCC});
    const std::thread::id gameThread = std::this_thread::get_id();
    std::atomic<bool> offThread{false};
    OrvEventListener grants;
    grants.ListenOnEvent(GameEvent::GE_IAP_SUCC, [&](const OrvEvent&) {
        offThread = offThread || std::this_thread::get_id() != gameThread;
    });

    std::atomic<bool> done{false};
    std::atomic<int> frames{0};
    // Waits until the game thread has played a frame more than `seen`, so the reports
    // interleave with frames however the two threads are scheduled.
    const auto waitForFrameAfter = [&frames](int seen) {
        while (frames.load() <= seen) {
            std::this_thread::yield();
        }
    };
    std::thread storeThread([&] {
        orvsdk::OrvIapHandler* handler = OrvSDKUtil::getInstance()->GetIAPHandler();
        waitForFrameAfter(0);
        for (int i = 0; i < kOrders; ++i) {
            if (i == kOrders / 2) {
                waitForFrameAfter(frames.load());
            }
            const orvsdk::OrvIapTransaction order{"GPA." + std::to_string(i), "gp.small", "{}"};
            handler->OnTransactionCompletedLocally(order);
            handler->OnTransactionVerified(order);
            handler->OnTransactionCompletedLocally(order);
            handler->OnTransactionVerified(order);
            if (i % 10 == 0) {
                handler->OnTransactionFailed(&order);
                handler->OnTransactionCancelled(nullptr);
            }
        }
        done = true;
    });
    while (!done) {
        GameRuntime::GetInstance()->Update(kFrame);
        ++frames;
    }
    storeThread.join();
    GameRuntime::GetInstance()->Update(kFrame);

    EXPECT_GE(frames.load(), 2);
    EXPECT_FALSE(offThread);
    EXPECT_EQ(user()->getCash(), kOrders * kSmallCash);
    EXPECT_TRUE(user()->isBought());
    EXPECT_EQ(events.count(GameEvent::GE_IAP_SUCC), kOrders);
    EXPECT_EQ(events.count(GameEvent::GE_IAP_VERIFY_SUCC), kOrders);
    EXPECT_TRUE(store()->getPendingIAPRecords()->isGranted("GPA.0"));
    EXPECT_TRUE(store()->getPendingIAPRecords()->isGranted("GPA." + std::to_string(kOrders - 1)));
}
