/*
 * Plays rewarded videos as a small state machine for each ad name: idle, loading, ready, showing
 * and back to idle. Loading and showing restart a slot's time; the update moves the slot on as
 * frame time adds up, and the player can end a showing video sooner through the placeholder.
 * Listener calls are handed to the delivery function in the order they are made. Loading needs
 * init first, and showing needs a finished load.
 */
#include "host/SimulatedAds.h"

#include "engine/app/Stage.h"
#include "engine/core/Diag.h"
#include "engine/core/Scheduler.h"
#include "engine/services/RewardedAdsListener.h"
#include "host/NodeAdPlaceholder.h"

SimulatedAds::SimulatedAds(Delivery delivery, std::unique_ptr<AdPlaceholder> placeholder)
    : delivery_(std::move(delivery)), placeholder_(std::move(placeholder)) {}

SimulatedAds::~SimulatedAds() {
    // The scheduled callback holds a bare pointer to this object, so it has to go first; the clock
    // must outlive this object.
    if (scheduler_) {
        scheduler_->unscheduleUpdate(ticker_.get());
    }
}

std::unique_ptr<SimulatedAds> SimulatedAds::onStage() {
    eg::Stage& stage = eg::Stage::instance();
    auto ads = std::make_unique<SimulatedAds>(
        [&stage](std::function<void()> fn) { stage.postToMain(std::move(fn)); },
        std::make_unique<NodeAdPlaceholder>());
    ads->attachTo(stage.scheduler());
    return ads;
}

void SimulatedAds::attachTo(eg::Scheduler& clock) {
    // Left on the old clock as well, the update would count time twice.
    if (scheduler_) {
        scheduler_->unscheduleUpdate(ticker_.get());
    }
    scheduler_ = &clock;
    if (!ticker_) {
        ticker_ = eg::create<eg::Object>();
    }
    clock.scheduleUpdate(ticker_.get(), 0, [this](float dt) { update(dt); });
}

void SimulatedAds::init(const std::string& appId) {
    initialised_ = true;
    eg::Diag::log(eg::Diag::INFO, "SimulatedAds: initialised for %s",
                  appId.empty() ? "no app id (none is needed off the phone)" : appId.c_str());
}

void SimulatedAds::load(const std::string& ad) {
    if (!initialised_) {
        eg::Diag::log(eg::Diag::WARN, "SimulatedAds: load(%s) before init", ad.c_str());
        return;
    }
    Slot& slot = slots_[ad];
    // Loading again while a load runs, or once the ad is ready or showing, changes nothing and
    // keeps the time already counted.
    if (slot.state == State::Idle) {
        slot = {State::Loading, 0.0f};
    }
}

bool SimulatedAds::isReady(const std::string& ad) const {
    const auto found = slots_.find(ad);
    return found != slots_.end() && found->second.state == State::Ready;
}

void SimulatedAds::show(const std::string& ad) {
    if (!isReady(ad)) {
        eg::Diag::log(eg::Diag::WARN, "SimulatedAds: show(%s) while not ready", ad.c_str());
        return;
    }
    slots_[ad] = {State::Showing, 0.0f};
    if (placeholder_) {
        placeholder_->show(ad, script_.showSeconds,
                           [this, ad](bool toTheEnd) { endNow(ad, toTheEnd); });
    }
    report([ad](eg::RewardedAdsListener& l) { l.onAdWillPresent(ad); });
}

bool SimulatedAds::isShowing() const {
    for (const auto& [ad, slot] : slots_) {
        if (slot.state == State::Showing) {
            return true;
        }
    }
    return false;
}

void SimulatedAds::update(float dt) {
    for (auto& [ad, slot] : slots_) {
        // Time runs in idle and ready slots too, but each change of state restarts it from 0. With
        // a load time of 0.5 and frames of 0.25, the second frame ends the load.
        slot.elapsed += dt;
        if (slot.state == State::Loading && slot.elapsed >= script_.loadSeconds) {
            finishLoad(ad, slot);
        } else if (slot.state == State::Showing && !script_.neverFinishes &&
                   slot.elapsed >= script_.showSeconds) {
            finishShow(ad, slot, !script_.closedEarly);
        }
    }
}

void SimulatedAds::finishLoad(const std::string& ad, Slot& slot) {
    if (script_.loadFails) {
        slot = {State::Idle, 0.0f};
        report([ad](eg::RewardedAdsListener& l) { l.onAdFailedToLoad(ad, "no fill"); });
        return;
    }
    slot = {State::Ready, 0.0f};
    report([ad](eg::RewardedAdsListener& l) { l.onAdLoaded(ad); });
}

void SimulatedAds::endNow(const std::string& ad, bool toTheEnd) {
    const auto found = slots_.find(ad);
    if (found == slots_.end() || found->second.state != State::Showing) {
        return;
    }
    // The script overrides the player: with closedEarly set, even a video played to its end is not
    // paid.
    finishShow(ad, found->second, toTheEnd && !script_.closedEarly);
}

// A finished video pays first, then closes: the order a network reports it in.
void SimulatedAds::finishShow(const std::string& ad, Slot& slot, bool paid) {
    // Idle before anything is reported, so the ad can be loaded again and a second endNow finds
    // nothing to end.
    slot = {State::Idle, 0.0f};
    if (placeholder_) {
        placeholder_->hide();
    }
    if (paid) {
        report([ad, currency = script_.currency, amount = script_.amount](
                   eg::RewardedAdsListener& l) { l.onAdReward(ad, currency, amount); });
    }
    report([ad](eg::RewardedAdsListener& l) { l.onAdWillDismiss(ad); });
    report([ad](eg::RewardedAdsListener& l) { l.onAdDidDismiss(ad); });
}

void SimulatedAds::report(std::function<void(eg::RewardedAdsListener&)> call) {
    // Chosen now, not on delivery, so a later setListener does not redirect queued reports and the
    // listener must outlive them.
    eg::RewardedAdsListener* listener = listener_;
    if (!listener) {
        return;
    }
    delivery_([listener, call = std::move(call)] { call(*listener); });
}
