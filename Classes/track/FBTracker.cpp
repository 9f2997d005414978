/*
 * Listens for level-ups and hands each to the Facebook bridge as a named event with JSON
 * parameters. The listener lives from constructor to destructor, as its callback holds a raw
 * `this`.
 */
#include "track/FBTracker.h"

#include <json/writer.h>

#include "base/ParamGameEvent.h"
#include "common/CommonLogic.h"
#include "common/FacebookLogic.h"
#include "track/TrackHelper.h"

std::shared_ptr<FBTracker> FBTracker::create() {
    return std::make_shared<FBTracker>();
}

FBTracker::FBTracker() {
    registerEvents();
}

FBTracker::~FBTracker() {
    unRegisterEvents();
}

void FBTracker::registerEvents() {
    ListenOnEvent(GameEvent::GE_LEVEL_UP, [this](const OrvEvent&) { onLevelUp(); });
}

void FBTracker::unRegisterEvents() {
    StopListen(GameEvent::GE_LEVEL_UP);
}

void FBTracker::sendEvent(const std::string& name, const ParamGameEvent& event) const {
    // Checked here because this tracker calls the bridge directly and not through
    // AnalyticsService, which has its own check.
    if (!TrackHelper::isAnalyticsOn()) {
        return;
    }
    Json::Value parameters(Json::objectValue);
    for (const auto& [key, value] : event.intMap) {
        parameters[key] = value;
    }
    // Written after the integers so that a text wins when both maps hold the same key.
    for (const auto& [key, value] : event.strMap) {
        parameters[key] = value;
    }
    CommonLogic::getInstance()->getFacebookLogic()->logEvent(name,
                                                             Json::FastWriter().write(parameters));
}

void FBTracker::onLevelUp() {
    // Serves only as a container for the parameters; it is not dispatched, hence GE_NONE.
    ParamGameEvent event(GameEvent::GE_NONE);
    event.intMap["fb_level"] = TrackHelper::getLevel();
    sendEvent("fb_mobile_level_achieved", event);
}
