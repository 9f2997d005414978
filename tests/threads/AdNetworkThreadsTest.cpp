/*
 * Ends a simulated interstitial from two sides at once, the game thread through the curtain's end
 * callback and the network on its own thread, and checks the reports that come out. One mutex
 * guards both the report list and the queue of functions meant for the game thread. Each round
 * shows an ad, ends it, waits for the network to go idle and only then takes both lists for
 * checking.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/LogLogic.h"
#include "host/SimulatedAdNetwork.h"

namespace {

constexpr int kRounds = 200;

// The player closes each interstitial from the game thread at about the moment the network's
// own thread ends it: whichever comes first, each ad is reported presented, dismissed and
// finished exactly once and in that order, and its curtain is hidden once.
TEST(AdNetworkThreads, AnInterstitialClosedWhileItsTimeRunsOutEndsOnce) {
    LogLogic::shared().setConsoleLevel(LogLogic::ERROR + 1);
    std::mutex mutex;
    std::vector<std::string> reports;
    std::vector<std::function<void()>> toGame;
    auto note = [&](std::string report) {
        std::lock_guard<std::mutex> lock(mutex);
        reports.push_back(std::move(report));
    };
    struct Curtain : AdPlaceholder {
        int shown = 0;
        int hidden = 0;
        End end;
        void show(const std::string&, float, End e) override {
            ++shown;
            end = std::move(e);
        }
        void hide() override { ++hidden; }
    };
    auto owned = std::make_unique<Curtain>();
    // The network takes over the pointer, not a copy of the curtain, so this reference stays good
    // while the network lives.
    Curtain& curtain = *owned;
    SimulatedAdNetwork::Reports r;
    r.registerChannel = [](const std::string&, int, bool) { return true; };
    r.finished = [&](const std::string&, int result, int slot) {
        note("finished " + std::to_string(result) + " " + std::to_string(slot));
    };
    r.presented = [&] { note("presented"); };
    r.dismissed = [&] { note("dismissed"); };
    SimulatedAdNetwork network(
        r, std::move(owned), nullptr,
        [&](std::function<void()> fn) {
            std::lock_guard<std::mutex> lock(mutex);
            toGame.push_back(std::move(fn));
        },
        std::chrono::milliseconds(1));

    for (int round = 0; round < kRounds; ++round) {
        network.show(SimulatedAdNetwork::kChannel, round, true);
        // Rounds 0, 3, 6 and so on close at once; the others close after at least 900 µs, near the
        // 1 ms given to the network.
        std::this_thread::sleep_for(std::chrono::microseconds(round % 3 == 0 ? 0 : 900));
        curtain.end(round % 2 == 0);
        network.waitUntilIdle();
        // The functions run after the lock is released, because one that calls note() would
        // otherwise deadlock on the same mutex.
        std::vector<std::function<void()>> work;
        std::vector<std::string> seen;
        {
            std::lock_guard<std::mutex> lock(mutex);
            work.swap(toGame);
            seen.swap(reports);
        }
        for (auto& fn : work) {
            fn();
        }
        ASSERT_EQ(seen, (std::vector<std::string>{"presented", "dismissed",
                                                  "finished 0 " + std::to_string(round)}))
            << "round " << round;
        ASSERT_EQ(curtain.hidden, curtain.shown) << "round " << round;
    }
    LogLogic::shared().setConsoleLevel(LogLogic::INFO);
}

}  // namespace
