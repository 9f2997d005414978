#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scenefile/CustomValue.h"

namespace eg {

class Node;

// What a scene file's owner (usually the class of the file's root) learns while the file is
// read: each named node, each custom property, and the callables behind callback names. The
// defaults take nothing and resolve nothing, so an owner implements only what its file uses. An
// empty callable leaves that button, menu item or keyframe unbound.
class SceneFileOwner {
public:
    using MenuHandler = std::function<void(Node* sender)>;
    // The control event is one bit of the button's event mask (PushButton::Event).
    using ControlHandler = std::function<void(Node* sender, std::uint32_t event)>;
    using TimelineHandler = std::function<void(Node* sender)>;

    virtual ~SceneFileOwner() = default;

    virtual void assignMember(const std::string& name, Node* node);
    virtual void customProperty(const std::string& name, const CustomValue& value);
    virtual MenuHandler resolveMenu(const std::string& name);
    virtual ControlHandler resolveControl(const std::string& name);
    virtual TimelineHandler resolveTimelineCallback(const std::string& name);
};

}  // namespace eg
