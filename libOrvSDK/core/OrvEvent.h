#pragma once

#include <cstdint>

// The root of everything sent on the event bus. A sender builds an event on its own stack,
// dispatches it and lets it go; handlers down-cast to the class their id promises, which is
// why the destructor is virtual.
class OrvEvent {
public:
    explicit OrvEvent(std::int32_t eventType) : type(eventType) {}
    virtual ~OrvEvent();

    // Sends `event` to every handler of its id; false when nobody ever subscribed to the id.
    static bool dispatch(const OrvEvent& event);

    std::int32_t type;
};
