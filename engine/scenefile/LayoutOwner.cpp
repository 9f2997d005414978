/*
 * Supplies the do-nothing answers: offered members and custom properties are dropped, and menu,
 * control and timeline lookups return a default handler for every name.
 */
#include "engine/scenefile/LayoutOwner.h"

namespace eg {

void LayoutOwner::assignMember(const std::string&, Node*) {}

void LayoutOwner::customProperty(const std::string&, const CustomValue&) {}

LayoutOwner::MenuHandler LayoutOwner::resolveMenu(const std::string&) {
    return {};
}

LayoutOwner::ControlHandler LayoutOwner::resolveControl(const std::string&) {
    return {};
}

LayoutOwner::TimelineHandler LayoutOwner::resolveTimelineCallback(const std::string&) {
    return {};
}

}  // namespace eg
