/*
 * Supplies default callbacks that ignore their arguments; the resolve functions return empty
 * std::function objects, which test false and throw std::bad_function_call when called.
 */
#include "engine/scenefile/SceneFileOwner.h"

namespace eg {

void SceneFileOwner::assignMember(const std::string&, Node*) {}

void SceneFileOwner::customProperty(const std::string&, const CustomValue&) {}

SceneFileOwner::MenuHandler SceneFileOwner::resolveMenu(const std::string&) {
    return {};
}

SceneFileOwner::ControlHandler SceneFileOwner::resolveControl(const std::string&) {
    return {};
}

SceneFileOwner::TimelineHandler SceneFileOwner::resolveTimelineCallback(const std::string&) {
    return {};
}

}  // namespace eg
