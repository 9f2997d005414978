/*
 * Drives a simulated ad network whose ads last 5 ms and checks, as lists of strings, what it
 * reports, in what order and on which threads. Reports go to reports_ under a mutex, while the
 * placeholder and the banner write what they do to screen_. Work posted for the game thread waits
 * in toGame_ until finish() runs it on the test's own thread. A test therefore calls the network,
 * reads screen_ for immediate effects, then calls finish() for the rest.
 */
#include "host/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace {

// Notes what is on screen; the game thread is the test's.
class NotedPlaceholder : public AdPlaceholder {
public:
    explicit NotedPlaceholder(std::vector<std::string>& notes) : notes_(notes) {}
    void show(const std::string& ad, float seconds, End end) override {
        // Whole milliseconds keep the text exact: the fixture's 5 ms arrive as 0.005 seconds and
        // are written as 5.
        notes_.push_back("placeholder " + ad + " " +
                         std::to_string(static_cast<int>(seconds * 1000)));
        // Kept so that cut() can end the ad later; before the first show() there is nothing for
        // cut() to call.
        end_ = std::move(end);
    }
    void hide() override { notes_.push_back("placeholder hidden"); }

    // The player cuts the ad short from the placeholder.
    void cut(bool toTheEnd) const { end_(toTheEnd); }

private:
    std::vector<std::string>& notes_;
    End end_;
};

// Notes the banner on screen.
class NotedBanner : public BannerView {
public:
    explicit NotedBanner(std::vector<std::string>& notes) : notes_(notes) {}
    void show() override { notes_.push_back("banner shown"); }
    void hide() override { notes_.push_back("banner hidden"); }

private:
    std::vector<std::string>& notes_;
};

class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so placeholder_ is bound before the pointer is
    // moved into network_. The reference stays usable for as long as the network keeps the
    // placeholder.
    SimulatedAdNetworkTest()
        : placeholderOwned_(std::make_unique<NotedPlaceholder>(screen_)),
          placeholder_(*placeholderOwned_),
          network_(
              reports(), std::move(placeholderOwned_), std::make_unique<NotedBanner>(screen_),
              [this](std::function<void()> fn) {
                  // The network may post from its own thread while finish() is taking the list.
                  std::lock_guard<std::mutex> lock(mutex_);
                  toGame_.push_back(std::move(fn));
              },
              std::chrono::milliseconds(5)) {}

    SimulatedAdNetwork::Reports reports() {
        SimulatedAdNetwork::Reports r;
        r.registerChannel = [this](const std::string& name, int weight, bool cross) {
            note("register " + name + " " + std::to_string(weight) + (cross ? " cross" : ""));
            return true;
        };
        r.finished = [this](const std::string& channel, int result, int slot) {
            note("finished " + channel + " " + std::to_string(result) + " " + std::to_string(slot));
        };
        r.presented = [this] { note("presented"); };
        r.dismissed = [this] { note("dismissed"); };
        return r;
    }
    void note(std::string report) {
        std::lock_guard<std::mutex> lock(mutex_);
        reports_.push_back(std::move(report));
        threads_.insert(std::this_thread::get_id());
    }
    // Waits for the network, runs the posted work, then returns the reports and leaves their list
    // empty, so a call gives what was reported since the call before.
    std::vector<std::string> finish() {
        network_.waitUntilIdle();
        std::vector<std::function<void()>> work;
        {
            // The list is taken under the lock but run after its release: work that led to note()
            // or to another post would otherwise lock the same non-recursive mutex twice.
            std::lock_guard<std::mutex> lock(mutex_);
            work.swap(toGame_);
        }
        for (auto& fn : work) {
            fn();
        }
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(reports_, {});
    }

    std::mutex mutex_;
    std::vector<std::string> reports_;
    std::set<std::thread::id> threads_;
    std::vector<std::function<void()>> toGame_;
    std::vector<std::string> screen_;
    std::unique_ptr<NotedPlaceholder> placeholderOwned_;
    NotedPlaceholder& placeholder_;
    // Declared last so that it is destroyed first, while the mutex and lists its callbacks use
    // still exist.
    SimulatedAdNetwork network_;
};

}  // namespace

TEST_F(SimulatedAdNetworkTest, RegistersItsOneChannelAndShowsAPlaceholderUntilItReports) {
    network_.start();
    EXPECT_EQ(finish(), std::vector<std::string>{"register channel_simulated 1"});

    network_.load();
    network_.show(SimulatedAdNetwork::kChannel, 0, false);
    EXPECT_EQ(screen_, std::vector<std::string>{"placeholder Interstitial 5"});
    EXPECT_EQ(finish(), (std::vector<std::string>{"presented", "dismissed",
                                                  "finished channel_simulated 0 0"}));
    EXPECT_EQ(screen_.back(), "placeholder hidden") << "hidden on the game thread";
    // finish() does not empty threads_, so the thread that registered the channel is still counted
    // here.
    EXPECT_EQ(threads_.size(), 2u) << "registration on the caller's thread, reports on its own";
    EXPECT_EQ(threads_.count(std::this_thread::get_id()), 1u);
}

TEST_F(SimulatedAdNetworkTest, ReportsAnAdItCannotShowAsNotShown) {
    network_.show(SimulatedAdNetwork::kChannel, 0, false);
    EXPECT_EQ(finish(), std::vector<std::string>{"finished channel_simulated 1 0"}) << "not loaded";
    network_.show("channel_other", 0, true);
    EXPECT_EQ(finish(), std::vector<std::string>{"finished channel_other 1 0"});
    EXPECT_TRUE(screen_.empty());

    // With true as the last argument the ad shows without an earlier load(); with false, at the
    // top of this test, the same call gave result 1.
    network_.show(SimulatedAdNetwork::kChannel, 0, true);
    network_.show(SimulatedAdNetwork::kChannel, 0, true);
    EXPECT_EQ(finish(),
              (std::vector<std::string>{"presented", "dismissed", "finished channel_simulated 0 0",
                                        "finished channel_simulated 1 0"}))
        << "a second ad while one is on screen is not shown";
}

TEST_F(SimulatedAdNetworkTest, BannerShowsAndHides) {
    EXPECT_FALSE(network_.isBannerShown());
    network_.showBanner();
    EXPECT_TRUE(network_.isBannerShown());
    network_.hideBanner();
    EXPECT_FALSE(network_.isBannerShown());
    EXPECT_EQ(screen_, (std::vector<std::string>{"banner shown", "banner hidden"}));
}

TEST_F(SimulatedAdNetworkTest, AnInterstitialClosedEarlyReportsOnceAsShown) {
    for (const bool toTheEnd : {true, false}) {
        SCOPED_TRACE(toTheEnd ? "Enter" : "Esc");
        network_.show(SimulatedAdNetwork::kChannel, 3, true);
        // Either way of ending gives result 0 here, and slot 3 comes back as it was passed.
        placeholder_.cut(toTheEnd);
        EXPECT_EQ(screen_.back(), "placeholder hidden") << "at once, on the game thread";
        EXPECT_EQ(finish(), (std::vector<std::string>{"presented", "dismissed",
                                                      "finished channel_simulated 0 3"}))
            << "the ad's own end, when its time is up, reports nothing more";
        network_.closeNow();
        EXPECT_TRUE(finish().empty()) << "nothing is on screen to close";
        // Makes sure the next round's screen_.back() was written in that round.
        screen_.clear();
    }
}
