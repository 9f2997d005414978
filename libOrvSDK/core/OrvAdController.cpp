/*
 * Keeps the registered channels together with the sum of their weights, and draws one in
 * proportion to its weight. One mutex guards the list, the sum, the switch and the last pick. It
 * is not recursive, so a method holding it must not call another that locks.
 */
#include "libOrvSDK/core/OrvAdController.h"

#include <cstdlib>

#include "libOrvSDK/core/OrvLog.h"

namespace {

constexpr int kInfo = 1;
constexpr int kWarn = 2;

}  // namespace

bool OrvAdController::RegisterAdChannel(const std::string& name, int weight, bool crossPromotion) {
    if (name.empty()) {
        OrvLog(kWarn, "%s, Ad Channel name is not valid!", __func__);
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& channel : channels_) {
        if (channel->GetName() == name) {
            OrvLog(kWarn, "%s, Duplicate channel %s", __func__, name.c_str());
            return false;
        }
    }
    auto channel = std::make_shared<OrvAdChannel>(name, weight, crossPromotion);
    if (!channel->Initialize()) {
        OrvLog(kWarn, "%s, Failed to initialize adchannel %s with weight: %d", __func__,
               name.c_str(), weight);
        return false;
    }
    channels_.push_back(std::move(channel));
    // Added only once the channel is in the list and under the same lock, so the total stays equal
    // to the sum of the listed weights.
    totalWeight_ += weight;
    OrvLog(kInfo, "Register ad channel %s with weight: %d successfully", name.c_str(), weight);
    return true;
}

std::shared_ptr<OrvAdChannel> OrvAdController::TryPickAvailableAdChannel() {
    // Takes no lock itself, because the overload does. lrand48 is never negative, so the remainder
    // there falls between 0 and the total minus 1.
    return TryPickAvailableAdChannel(lrand48());
}

std::shared_ptr<OrvAdChannel> OrvAdController::TryPickAvailableAdChannel(long draw) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!enabled_) {
        OrvLog(kWarn, "%s, Ad is not enabled!", __func__);
        return nullptr;
    }
    std::shared_ptr<OrvAdChannel> pick;
    // A positive total also protects the modulo from dividing by zero when the registered weights
    // are all zero.
    if (!channels_.empty() && totalWeight_ > 0) {
        const long r = draw % totalWeight_;
        long sum = 0;
        for (const auto& channel : channels_) {
            sum += channel->GetWeight();
            // With weights 30, 0 and 70, a draw of 130 gives r = 30; the sums run 30, 30, 100, so
            // the third channel wins. A draw of 29 takes the first. The strict comparison gives
            // each channel as many remainders as its weight.
            if (sum > r) {
                pick = channel;
                break;
            }
        }
    }
    if (!pick || pick->GetName().empty()) {
        OrvLog(kWarn, "%s, No valid ad channel exist!", __func__);
        return nullptr;
    }
    OrvLog(kInfo, "%s,  random pick ad channel %s", __func__, pick->GetName().c_str());
    // A draw that finds nothing returns earlier and leaves the previous pick remembered.
    picked_ = pick;
    return pick;
}

void OrvAdController::SetEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(mutex_);
    enabled_ = enabled;
}

bool OrvAdController::IsEnabled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return enabled_;
}

int OrvAdController::GetTotalWeight() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return totalWeight_;
}

std::vector<std::shared_ptr<OrvAdChannel>> OrvAdController::GetChannels() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return channels_;
}

std::shared_ptr<OrvAdChannel> OrvAdController::GetPickedChannel() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return picked_;
}
