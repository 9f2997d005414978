#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "libOrvSDK/core/OrvAdChannel.h"

// Chooses which of the host's ad channels shows the next interstitial: a random pick weighted
// by the channels' registered weights, and none at all while ads are disabled. The host
// registers channels from its own thread and the game picks on the game thread, so the
// channel list is guarded.
class OrvAdController {
public:
    // Adds a channel; refuses (and logs) an empty name, a name already registered and a
    // channel that fails to initialise.
    bool RegisterAdChannel(const std::string& name, int weight, bool crossPromotion);

    // A channel picked with `lrand48`, or null when ads are disabled or no channel can be
    // picked. The pick is remembered.
    std::shared_ptr<OrvAdChannel> TryPickAvailableAdChannel();
    // The same pick for a given draw: the first channel, in registration order, whose
    // running weight sum exceeds `draw` modulo the total weight.
    std::shared_ptr<OrvAdChannel> TryPickAvailableAdChannel(long draw);

    void SetEnabled(bool enabled);
    bool IsEnabled() const;
    int GetTotalWeight() const;
    std::vector<std::shared_ptr<OrvAdChannel>> GetChannels() const;
    std::shared_ptr<OrvAdChannel> GetPickedChannel() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<OrvAdChannel>> channels_;
    int totalWeight_ = 0;
    bool enabled_ = false;
    std::shared_ptr<OrvAdChannel> picked_;
};
