#include "host/SimulatedAdNetwork.h"

#include "base/Logger.h"

namespace {

const Logger& logger() {
    static const Logger instance("SimulatedAdNetwork");
    return instance;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(Reports reports, std::unique_ptr<AdPlaceholder> placeholder,
                                       std::function<void(std::function<void()>)> toGameThread,
                                       std::chrono::milliseconds showTime)
    : reports_(std::move(reports)),
      placeholder_(std::move(placeholder)),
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
    bool shown = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (whenReady) {
            loaded_ = true;
        }
        shown = channel == kChannel && loaded_ && !showing_;
        showing_ = showing_ || shown;
    }
    if (!shown) {
        logger().info("interstitial of %s not shown", channel.c_str());
        worker_.post(std::chrono::milliseconds(0),
                     [this, channel, slot] { reports_.finished(channel, kNotShown, slot); });
        return;
    }
    if (placeholder_) {
        placeholder_->show("Interstitial", std::chrono::duration<float>(showTime_).count());
    }
    worker_.post(std::chrono::milliseconds(0), [this] { reports_.presented(); });
    worker_.post(showTime_, [this, channel, slot] {
        if (placeholder_) {
            toGameThread_([this] { placeholder_->hide(); });
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            showing_ = false;
        }
        reports_.dismissed();
        reports_.finished(channel, kShown, slot);
    });
}

void SimulatedAdNetwork::showBanner() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!banner_) {
        logger().info("banner shown");
    }
    banner_ = true;
}

void SimulatedAdNetwork::hideBanner() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (banner_) {
        logger().info("banner hidden");
    }
    banner_ = false;
}

bool SimulatedAdNetwork::isBannerShown() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return banner_;
}
