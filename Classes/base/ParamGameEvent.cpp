/*
 * Defines the out-of-line virtual destructor; the containers free their own contents.
 */
#include "base/ParamGameEvent.h"

ParamGameEvent::~ParamGameEvent() = default;
