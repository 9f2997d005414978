/*
 * Runs the stored function, skipping an empty one, which would throw.
 */
#include "base/QXCustomMessage.h"

void QXCustomMessage::Handle() {
    if (function_) {
        function_();
    }
}
