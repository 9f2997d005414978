/*
 * Passes game events to the shared event manager and returns its answer.
 */
#include "base/GameEvent.h"

#include "libOrvSDK/core/OrvEventManager.h"

GameEvent::~GameEvent() = default;

bool GameEvent::dispatch(const GameEvent& event) {
    return OrvEventManager::GetInstance()->DispatchEvent(event);
}
