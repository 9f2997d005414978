#pragma once

#include "engine/core/Object.h"

namespace eg {
class Node;
}

// A timeline command compiled once, when its scene file is read, and run each time the
// timeline reaches its keyframe. The node helper that built it keeps it alive as long as the
// owning dialog or item.
class QXCCBClosure : public eg::Object {
public:
    // `sender` is the root of the file whose timeline fired.
    virtual void onCallback(eg::Node* sender) = 0;
};
