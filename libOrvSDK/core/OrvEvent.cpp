/*
 * Hands a dispatched event to the current engine context's bus.
 */
#include "libOrvSDK/core/OrvEvent.h"

#include "libOrvSDK/core/OrvEventManager.h"

OrvEvent::~OrvEvent() = default;

bool OrvEvent::dispatch(const OrvEvent& event) {
    return OrvEventManager::GetInstance()->DispatchEvent(event);
}
