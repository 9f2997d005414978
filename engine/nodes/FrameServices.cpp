/*
 * Looks up the shared services in the current context on each call, and resets them along with the
 * design size.
 */
#include "engine/nodes/FrameServices.h"

#include "engine/core/Context.h"

namespace eg {

FrameServices& FrameServices::instance() {
    return Context::current().get<FrameServices>();
}

void FrameServices::clear() {
    actions_.clear();
    scheduler_.clear();
    input_.clear();
    winSize_ = {0.0f, 0.0f};
}

}  // namespace eg
