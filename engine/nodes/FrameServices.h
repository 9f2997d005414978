#pragma once

#include "engine/actions/ActionRunner.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Size.h"
#include "engine/input/InputRouter.h"

namespace eg {

// What nodes need of the frame loop, without the director: the scheduler their timers and
// updates run on, the runner of their actions, the router that feeds their input listeners,
// and the design size that layers and menus take as their own. The stage drives all of them
// once per frame and keeps the design size current; the current engine context owns them.
class FrameServices {
public:
    static FrameServices& instance();

    Scheduler& scheduler() { return scheduler_; }
    ActionRunner& actions() { return actions_; }
    InputRouter& input() { return input_; }

    // The size of a scene in design points.
    Size winSize() const { return winSize_; }
    void setWinSize(Size size) { winSize_ = size; }

    // Drops every scheduled thing, running action and listener (shutdown, and between tests).
    void clear();

private:
    friend class Context;
    FrameServices() = default;

    Scheduler scheduler_;
    ActionRunner actions_;
    InputRouter input_;
    Size winSize_{0.0f, 0.0f};
};

}  // namespace eg
