/*
 * Forwards each update's progress to a stored function; with an empty function the action simply
 * runs out its time.
 */
#include "view/common/QXProgressCallback.h"

QXProgressCallback* QXProgressCallback::create(float duration, Function fn) {
    return eg::create<QXProgressCallback>(duration, std::move(fn));
}

QXProgressCallback* QXProgressCallback::clone() const {
    return create(duration(), m_function);
}

void QXProgressCallback::update(float t) {
    if (m_function) {
        m_function(t);
    }
}
