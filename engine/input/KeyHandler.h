#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace eg {

class Node;

// A keyboard listener bound to a node: key presses and releases by `KeyCode`, and typed text
// as UTF-8. Every registered listener on stage hears every key, topmost node first, unless a
// listener above swallows: then keys and text stop with it (a full-screen layer over the whole
// game, such as an advert, keeps the keyboard to itself). A listener may also take single
// key events: `take` is asked first (`down` for a press); when it answers true that event stops
// with this listener, and its own `pressed` or `released` is not called for it.
class KeyHandler : public Object {
public:
    std::function<bool(int code, bool down)> take;
    std::function<void(int code)> pressed;
    std::function<void(int code)> released;
    std::function<void(const std::string& text)> text;
    bool swallows = false;

    Node* node() const { return node_; }

private:
    friend class InputRouter;
    Node* node_ = nullptr;
};

}  // namespace eg
