/*
 * Holds the out-of-line virtual destructor of the event, whose members clean up themselves.
 */
#include "base/DCAddCurScoreEvent.h"

DCAddCurScoreEvent::~DCAddCurScoreEvent() = default;
