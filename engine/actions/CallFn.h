#pragma once

#include <functional>

#include "engine/actions/InstantAction.h"

namespace eg {

// Calls a function, typically to announce that the steps before it are over.
class CallFn : public InstantAction {
public:
    explicit CallFn(std::function<void()> fn) : fn_(std::move(fn)) {}

    CallFn* clone() const override { return create<CallFn>(fn_); }
    void fire() override {
        if (fn_) {
            fn_();
        }
    }

private:
    std::function<void()> fn_;
};

}  // namespace eg
