/*
 * Holds the out-of-line destructor of the event base class.
 */
#include "base/UIDataChangeEvent.h"

UIDataChangeEvent::~UIDataChangeEvent() = default;
