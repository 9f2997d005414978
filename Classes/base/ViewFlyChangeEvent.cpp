/*
 * Turns a node's world position into a coin-flight event with one sprite, no parent and no delay,
 * and dispatches it.
 */
#include "base/ViewFlyChangeEvent.h"

#include "engine/nodes/Node.h"
#include "libOrvSDK/core/OrvEventManager.h"

ViewFlyChangeEvent::~ViewFlyChangeEvent() = default;

void ViewFlyChangeEvent::flyOneCoinFrom(const eg::Node* start) {
    if (start == nullptr) {
        return;
    }
    const ViewFlyChangeEvent event(UI_FLY_CASH, start->worldPosition(), nullptr, 1, 0.0f);
    OrvEventManager::GetInstance()->DispatchEvent(event);
}
