#pragma once

#include "base/GameEvent.h"
#include "engine/core/Vec2.h"

// A daily-challenge word box scored: the progress counter flies the points from the box to
// itself, so the event carries where the flight starts.
class DCAddCurScoreEvent : public GameEvent {
public:
    // `from`: the world position of the word box that scored.
    explicit DCAddCurScoreEvent(const eg::Vec2& from)
        : GameEvent(GE_DC_ADD_CUR_SCORE), startPos(from) {}
    ~DCAddCurScoreEvent() override;

    eg::Vec2 startPos;
};
