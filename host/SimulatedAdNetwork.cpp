/*
 * Runs simulated interstitials and a banner, with a worker thread as the network's own. Showing an
 * ad gives it a number, puts up the placeholder and posts two tasks, one reporting it presented
 * and one ending it after its time. The player's early close races with the second task, and
 * whichever ends the ad first reports it closed. The mutex guards the flags and numbers that both
 * threads use; the views are called outside it.
 */
#include "host/SimulatedAdNetwork.h"

#include "base/Logger.h"

namespace {

const Logger& logger() {
    static const Logger instance("SimulatedAdNetwork");
    return instance;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(Reports reports, std::unique_ptr<AdPlaceholder> placeholder,
                                       std::unique_ptr<BannerView> bannerView,
                                       std::function<void(std::function<void()>)> toGameThread,
                                       std::chrono::milliseconds showTime)
    : reports_(std::move(reports)),
      placeholder_(std::move(placeholder)),
      bannerView_(std::move(bannerView)),
      toGameThread_(std::move(toGameThread)),
      showTime_(showTime) {}

void SimulatedAdNetwork::start() {
    reports_.registerChannel(kChannel, kWeight, false);
}

void SimulatedAdNetwork::load() {
    std::lock_guard<std::mutex> lock(mutex_);
    loaded_ = true;
}

void SimulatedAdNetwork::show(const std::string& channel, int slot, bool whenReady) {
    // Zero stands for no ad, as numbering starts at 1.
    int showing = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (whenReady) {
            loaded_ = true;
        }
        // A load is not used up by showing: the flag stays set, so later ads need no new one.
        if (channel == kChannel && loaded_ && !showing_) {
            showing_ = true;
            presented_ = false;
            showingSlot_ = slot;
            showing = ++generation_;
        }
    }
    if (showing == 0) {
        logger().info("interstitial of %s not shown", channel.c_str());
        // Posted without delay rather than called, so a refusal also arrives from the network's
        // thread.
        worker_.post(std::chrono::milliseconds(0),
                     [this, channel, slot] { reports_.finished(channel, kNotShown, slot); });
        return;
    }
    if (placeholder_) {
        // Both ways of ending the placeholder close the ad as shown, so the flag is ignored.
        placeholder_->show("Interstitial", std::chrono::duration<float>(showTime_).count(),
                           [this](bool) { closeNow(); });
    }
    worker_.post(std::chrono::milliseconds(0), [this, showing] { reportPresented(showing); });
    worker_.post(showTime_, [this, showing, slot] {
        if (!endShowing(showing)) {
            return;  // the player closed it already
        }
        if (placeholder_) {
            toGameThread_([this, showing] { hideIfCurrent(showing); });
        }
        reportClosed(slot);
    });
}

// The player closed the interstitial before its time. The network's thread is still waiting
// out the ad's time, so the reports go from here (the host entry points queue them anyway).
void SimulatedAdNetwork::closeNow() {
    int showing = 0;
    int slot = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        showing = generation_;
        slot = showingSlot_;
    }
    if (!endShowing(showing)) {
        return;
    }
    reportPresented(showing);
    if (placeholder_) {
        placeholder_->hide();
    }
    reportClosed(slot);
}

// Once per interstitial, and always before it is reported closed: under the lock, so an early
// close on the game thread cannot overtake the network's own report.
void SimulatedAdNetwork::reportPresented(int showing) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (showing != generation_ || presented_) {
        return;
    }
    presented_ = true;
    // Called with the mutex held, so the receiver must not call back into methods that lock it.
    reports_.presented();
}

bool SimulatedAdNetwork::endShowing(int showing) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The check and the clearing share one lock, so just one of two racing callers gets true and
    // reports the close.
    if (!showing_ || showing != generation_) {
        return false;
    }
    showing_ = false;
    return true;
}

void SimulatedAdNetwork::hideIfCurrent(int showing) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // If ad 1 runs out and ad 2 starts before this queued call runs, the number is 2 and ad 2
        // keeps its placeholder.
        if (showing_ || showing != generation_) {
            return;  // a later ad is on screen now
        }
    }
    placeholder_->hide();
}

void SimulatedAdNetwork::reportClosed(int slot) {
    reports_.dismissed();
    reports_.finished(kChannel, kShown, slot);
}

void SimulatedAdNetwork::showBanner() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!banner_) {
            logger().info("banner shown");
        }
        banner_ = true;
    }
    // A repeated call still reaches the view; NodeBannerStrip needs it to move its strip to a new
    // scene.
    if (bannerView_) {
        bannerView_->show();
    }
}

void SimulatedAdNetwork::hideBanner() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (banner_) {
            logger().info("banner hidden");
        }
        banner_ = false;
    }
    if (bannerView_) {
        bannerView_->hide();
    }
}

bool SimulatedAdNetwork::isBannerShown() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return banner_;
}
