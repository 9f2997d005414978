/*
 * Checks the handler at construction, so that Handle can call it without testing it.
 */
#include "base/QXIAPFailMessage.h"

#include "base/FatalAssert.h"

QXIAPFailMessage::QXIAPFailMessage(std::string text, std::function<void()> handler)
    : text_(std::move(text)), handler_(std::move(handler)) {
    QX_ASSERT(handler_, "must be valid handler!");
}

void QXIAPFailMessage::Handle() {
    handler_();
}
