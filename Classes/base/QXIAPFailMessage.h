#pragma once

#include <functional>
#include <string>

#include "base/IGameMessage.h"

// A purchase that failed, was cancelled or reported an error: the purchase layer's handler
// (which takes the waiting indicator down) runs on the main thread.
class QXIAPFailMessage : public IGameMessage {
public:
    // `handler` must be set; a message without one ends the process.
    QXIAPFailMessage(std::string text, std::function<void()> handler);

    void Handle() override;
    const std::string& GetText() const { return text_; }

private:
    std::string text_;
    std::function<void()> handler_;
};
