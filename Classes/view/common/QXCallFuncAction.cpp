/*
 * Runs a stored function when the action fires; a clone carries its own copy of that function.
 */
#include "view/common/QXCallFuncAction.h"

QXCallFuncAction* QXCallFuncAction::create(Function fn) {
    return eg::create<QXCallFuncAction>(std::move(fn));
}

QXCallFuncAction* QXCallFuncAction::clone() const {
    return create(m_function);
}

void QXCallFuncAction::fire() {
    // Calling an empty std::function would throw.
    if (m_function) {
        m_function(this);
    }
}
