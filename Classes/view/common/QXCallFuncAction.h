#pragma once

#include <functional>

#include "engine/actions/InstantAction.h"

// Calls a function with the action itself when a sequence reaches it; fly animations use it
// to learn which node arrived (the action's target).
class QXCallFuncAction : public eg::InstantAction {
public:
    using Function = std::function<void(QXCallFuncAction* action)>;

    explicit QXCallFuncAction(Function fn) : m_function(std::move(fn)) {}

    // Autoreleased.
    static QXCallFuncAction* create(Function fn);

    QXCallFuncAction* clone() const override;
    void fire() override;

private:
    Function m_function;
};
