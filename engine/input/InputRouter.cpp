/*
 * Delivers touches, wheel steps, keys and text to handlers attached to nodes, starting with the
 * node drawn on top. Registering ties a handler to one node and raises that node's listener count,
 * which lets the walk over the scene pick out the nodes that listen. A touch is offered around
 * once, when it begins; the handlers that accept it become its claimants, and its later events go
 * to them alone. Callbacks may add or remove handlers or end touches, so delivery runs over copies
 * and checks the handler's node again before each call.
 */
#include "engine/input/InputRouter.h"

#include <algorithm>

#include "engine/input/KeyHandler.h"
#include "engine/input/TouchHandler.h"
#include "engine/nodes/Node.h"

namespace eg {

namespace {

// Drawing order: children with negative z below the node, the node, then the rest.
void collectInDrawOrder(Node* node, std::vector<Node*>& out) {
    const auto& children = node->children();
    std::size_t i = 0;
    // Relies on the children being sorted by ascending z, since the loop stops at the first one
    // that is not negative. For children at -1, 0 and 2 the order is -1, this node, 0, 2. Children
    // are visited even when this node has no listeners.
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) {
        collectInDrawOrder(children[i], out);
    }
    if (node->inputListeners() > 0 && node->isRunning()) {
        out.push_back(node);
    }
    for (; i < children.size(); ++i) {
        collectInDrawOrder(children[i], out);
    }
}

// Returns retained copies in registration order, so a handler stays alive through its own callback
// even if that callback unregisters it.
template <class Handler>
std::vector<Retained<Handler>> handlersOf(const std::vector<Retained<Handler>>& all,
                                          const Node* node) {
    std::vector<Retained<Handler>> found;
    for (const auto& handler : all) {
        if (handler->node() == node) {
            found.push_back(handler);
        }
    }
    return found;
}

// Still registered and still on stage: removal or detaching during delivery silences it.
bool canHear(const Node* handlerNode, const Node* node) {
    return handlerNode == node && node->isRunning();
}

}  // namespace

// A handler that already has a node is refused, so it belongs to one node at a time. The node
// pointer, the listener count and the list change together, and removeTouch() undoes all three.
bool InputRouter::addTouch(TouchHandler* handler, Node* node) {
    if (!handler || !node || handler->node_) {
        return false;
    }
    handler->node_ = node;
    ++node->inputListeners_;
    touchHandlers_.emplace_back(handler);
    return true;
}

void InputRouter::removeTouch(TouchHandler* handler) {
    if (!handler || !handler->node_) {
        return;
    }
    // The count is reached through node_, so it must be lowered before the pointer is cleared. The
    // null pointer then marks the handler as unregistered: a second removal does nothing, and a
    // touch that still lists it as a claimant skips it.
    --handler->node_->inputListeners_;
    handler->node_ = nullptr;
    // Last, because this may release the final reference to the handler.
    std::erase_if(touchHandlers_, [&](const auto& held) { return held.get() == handler; });
}

bool InputRouter::addKeys(KeyHandler* handler, Node* node) {
    if (!handler || !node || handler->node_) {
        return false;
    }
    // The same bookkeeping as for touch handlers, undone by removeKeys().
    handler->node_ = node;
    ++node->inputListeners_;
    keyHandlers_.emplace_back(handler);
    return true;
}

void InputRouter::removeKeys(KeyHandler* handler) {
    if (!handler || !handler->node_) {
        return;
    }
    --handler->node_->inputListeners_;
    handler->node_ = nullptr;
    std::erase_if(keyHandlers_, [&](const auto& held) { return held.get() == handler; });
}

void InputRouter::removeAll(Node* node) {
    // Collected first: dropping the last reference of a handler must not disturb the lists.
    std::vector<Retained<TouchHandler>> touches = handlersOf(touchHandlers_, node);
    std::vector<Retained<KeyHandler>> keys = handlersOf(keyHandlers_, node);
    for (const auto& handler : touches) {
        removeTouch(handler.get());
    }
    for (const auto& handler : keys) {
        removeKeys(handler.get());
    }
}

bool InputRouter::isRegistered(const TouchHandler* handler) const {
    return handler && handler->node_ != nullptr;
}

std::vector<Node*> InputRouter::nodesTopFirst() const {
    std::vector<Node*> nodes;
    if (scene_) {
        collectInDrawOrder(scene_, nodes);
    }
    // What is drawn last lies on top, so the reversed order asks the topmost node first.
    std::reverse(nodes.begin(), nodes.end());
    return nodes;
}

void InputRouter::touchBegan(int id, Vec2 location) {
    // The id began again without having ended. Its earlier claimants are told of a cancel before
    // the new touch replaces theirs.
    if (claims_.count(id) > 0) {
        finishTouch(id, location, true);
    }
    Claim& claim = claims_[id];
    // All positions start equal, so the previous location differs from the current one only after
    // a move.
    claim.touch = {id, location, location, location};
    const Touch touch = claim.touch;
    bool swallowed = false;
    for (Node* node : nodesTopFirst()) {
        for (const auto& handler : handlersOf(touchHandlers_, node)) {
            if (!canHear(handler->node(), node) || !handler->began) {
                continue;
            }
            if (handler->began(touch)) {
                // The entry is looked up by id again because the callback just run may have
                // changed the claims.
                claims_[id].claimants.push_back(handler);
                // Swallowing counts only for a handler that accepted the touch. It shuts out the
                // later handlers of this node and, through the flag, every node below.
                if (handler->swallow()) {
                    swallowed = true;
                    break;
                }
            }
        }
        if (swallowed) {
            break;
        }
    }
    // A touch nobody accepted is forgotten, so its moves and its end return early.
    if (claims_[id].claimants.empty()) {
        claims_.erase(id);
    }
}

void InputRouter::touchMoved(int id, Vec2 location) {
    auto found = claims_.find(id);
    if (found == claims_.end()) {
        return;
    }
    // After a start at x = 0 and moves to 5 and then 8, the second move reports previous 5 and
    // location 8.
    found->second.touch.previous = found->second.touch.location;
    found->second.touch.location = location;
    const Touch touch = found->second.touch;
    // Copied because a callback may end the touch or change its claimants during the loop.
    const auto claimants = found->second.claimants;
    for (const auto& handler : claimants) {
        const Node* node = handler->node();
        if (node && node->isRunning() && handler->moved) {
            handler->moved(touch);
        }
    }
}

void InputRouter::touchEnded(int id, Vec2 location) {
    finishTouch(id, location, false);
}

void InputRouter::touchCancelled(int id, Vec2 location) {
    finishTouch(id, location, true);
}

void InputRouter::finishTouch(int id, Vec2 location, bool cancelled) {
    auto found = claims_.find(id);
    if (found == claims_.end()) {
        return;
    }
    Touch touch = found->second.touch;
    touch.previous = touch.location;
    touch.location = location;
    const auto claimants = std::move(found->second.claimants);
    // The claim is gone before any callback runs, so a callback that begins a touch with the same
    // id gets a fresh entry. The moved list keeps the handlers alive meanwhile.
    claims_.erase(found);
    for (const auto& handler : claimants) {
        const Node* node = handler->node();
        if (!node || !node->isRunning()) {
            continue;
        }
        const auto& fn = cancelled ? handler->cancelled : handler->ended;
        if (fn) {
            fn(touch);
        }
    }
}

// Leaves the touch to one claimant and cancels it for the rest. If the keeper had not claimed it,
// all claimants are cancelled and the touch stays on record with none until it finishes.
void InputRouter::cancelOtherClaims(const TouchHandler* keeper, int id) {
    auto found = claims_.find(id);
    if (found == claims_.end()) {
        return;
    }
    std::vector<Retained<TouchHandler>> others;
    std::vector<Retained<TouchHandler>> kept;
    for (const auto& handler : found->second.claimants) {
        (handler.get() == keeper ? kept : others).push_back(handler);
    }
    // Stored before the callbacks, so anything they trigger already sees the reduced list.
    found->second.claimants = std::move(kept);
    const Touch touch = found->second.touch;
    for (const auto& handler : others) {
        const Node* node = handler->node();
        if (node && node->isRunning() && handler->cancelled) {
            handler->cancelled(touch);
        }
    }
}

void InputRouter::wheel(Vec2 location, float steps) {
    for (Node* node : nodesTopFirst()) {
        for (const auto& handler : handlersOf(touchHandlers_, node)) {
            // The first handler that returns true uses up the step. No claim is recorded, so each
            // step is offered afresh from the top.
            if (canHear(handler->node(), node) && handler->wheel &&
                handler->wheel(location, steps)) {
                return;
            }
        }
    }
}

void InputRouter::keyPressed(int code) {
    forEachKeyListener([code](KeyHandler& handler) {
        // Taking the key ends delivery at once, before this handler's own pressed callback.
        // Otherwise that callback runs and the key travels on, unless the handler swallows.
        if (handler.take && handler.take(code, true)) {
            return true;
        }
        if (handler.pressed) {
            handler.pressed(code);
        }
        return false;
    });
}

void InputRouter::keyReleased(int code) {
    // A release is not bound to whoever heard the press: it goes to the listeners present at this
    // moment, from the top down.
    forEachKeyListener([code](KeyHandler& handler) {
        if (handler.take && handler.take(code, false)) {
            return true;
        }
        if (handler.released) {
            handler.released(code);
        }
        return false;
    });
}

void InputRouter::textInput(const std::string& utf8) {
    forEachKeyListener([&utf8](KeyHandler& handler) {
        if (handler.text) {
            handler.text(utf8);
        }
        // Hearing text does not use it up; only a handler marked as swallowing stops it.
        return false;
    });
}

void InputRouter::forEachKeyListener(const std::function<bool(KeyHandler&)>& hear) {
    for (Node* node : nodesTopFirst()) {
        for (const auto& handler : handlersOf(keyHandlers_, node)) {
            if (!canHear(handler->node(), node)) {
                continue;
            }
            // The handler hears the event before its swallows flag is read, so a swallowing
            // handler still receives what it withholds from those below.
            if (hear(*handler) || handler->swallows) {
                return;
            }
        }
    }
}

// Forgets all touches without calling any cancelled callback. Every registered handler's node must
// still exist here, since its count is lowered through node_; the lists are emptied only after
// that.
void InputRouter::clear() {
    claims_.clear();
    for (const auto& handler : touchHandlers_) {
        --handler->node_->inputListeners_;
        handler->node_ = nullptr;
    }
    for (const auto& handler : keyHandlers_) {
        --handler->node_->inputListeners_;
        handler->node_ = nullptr;
    }
    touchHandlers_.clear();
    keyHandlers_.clear();
    scene_ = nullptr;
}

}  // namespace eg
