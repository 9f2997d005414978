#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/GameEvent.h"

// A game event with free-form parameters, so that one class carries every id whose payload is
// a few numbers and texts (rewards, screen choices, analytics records). Each id documents
// which containers it fills; the rest stay empty.
class ParamGameEvent : public GameEvent {
public:
    explicit ParamGameEvent(Type eventType) : GameEvent(eventType) {}
    ~ParamGameEvent() override;
    ParamGameEvent(const ParamGameEvent&) = default;
    ParamGameEvent& operator=(const ParamGameEvent&) = default;

    std::vector<std::int32_t> ints;
    std::vector<std::string> strs;
    std::map<std::string, std::int32_t> intMap;
    std::map<std::string, std::string> strMap;
};
