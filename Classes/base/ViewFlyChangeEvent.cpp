#include "base/ViewFlyChangeEvent.h"

ViewFlyChangeEvent::~ViewFlyChangeEvent() = default;
