#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/services/RewardedAds.h"
#include "host/AdPlaceholder.h"

namespace eg {
class Scheduler;
}

// A rewarded-video network without a network, for the desktop and for tests. Loading takes a
// moment, a shown ad puts a placeholder over the scene for a few seconds and then pays and
// closes; the player may play it to its end at once or close it early (no pay) from the
// placeholder. Time comes from `update` (once per frame); every report goes through the delivery
// function (the main-thread queue), so none ever arrives inside the call that caused it. A
// script makes it misbehave on purpose: loads that fail, videos closed before the reward,
// videos that never finish.
class SimulatedAds : public eg::RewardedAds {
public:
    using Delivery = std::function<void(std::function<void()>)>;

    struct Script {
        bool loadFails = false;      // every load reports a failure
        bool closedEarly = false;    // the video closes without a reward
        bool neverFinishes = false;  // the video presents and then nothing more happens
        float loadSeconds = 0.5f;
        float showSeconds = 3.0f;
        std::string currency = "coins";
        double amount = 1.0;
    };

    // `placeholder` may be null (nothing on screen).
    SimulatedAds(Delivery delivery, std::unique_ptr<AdPlaceholder> placeholder);
    ~SimulatedAds() override;
    // The desktop set-up: reports through the stage's main-thread queue, time from the
    // stage's clock, the placeholder on top of the running scene.
    static std::unique_ptr<SimulatedAds> onStage();

    void init(const std::string& appId) override;
    void setListener(eg::RewardedAdsListener* listener) override { listener_ = listener; }
    void load(const std::string& ad) override;
    bool isReady(const std::string& ad) const override;
    void show(const std::string& ad) override;

    void setScript(Script script) { script_ = std::move(script); }
    // Advances loads and playing videos by `dt` seconds; called every frame once attached.
    void update(float dt);
    void attachTo(eg::Scheduler& clock);
    bool isShowing() const;
    // The showing video `ad` ends now: played to its end (paid, unless the script closes
    // videos early) or closed early (not paid).
    void endNow(const std::string& ad, bool toTheEnd);

private:
    enum class State { Idle, Loading, Ready, Showing };
    struct Slot {
        State state = State::Idle;
        float elapsed = 0.0f;
    };

    void finishLoad(const std::string& ad, Slot& slot);
    void finishShow(const std::string& ad, Slot& slot, bool paid);
    void report(std::function<void(eg::RewardedAdsListener&)> call);

    Delivery delivery_;
    std::unique_ptr<AdPlaceholder> placeholder_;
    eg::Scheduler* scheduler_ = nullptr;
    eg::Retained<eg::Object> ticker_;  // the clock's handle for this object's per-frame update
    eg::RewardedAdsListener* listener_ = nullptr;
    bool initialised_ = false;
    Script script_;
    std::map<std::string, Slot> slots_;
};
