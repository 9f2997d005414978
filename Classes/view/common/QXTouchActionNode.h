#pragma once

#include "engine/nodes/LayerNode.h"

// A plain layer that scene files use as a named group for touch-driven animations; the
// screens that own it give it its behaviour.
class QXTouchActionNode : public eg::LayerNode {};
