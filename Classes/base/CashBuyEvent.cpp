/*
 * Gives the event its out-of-line virtual destructor, which has nothing to release.
 */
#include "base/CashBuyEvent.h"

CashBuyEvent::~CashBuyEvent() = default;
