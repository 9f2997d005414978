#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/input/KeyHandler.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchHandler.h"

namespace eg {

class Node;

// Delivers input in scene-graph order: the listener of the node drawn on top is asked first
// (siblings by z-order then insertion, children above their parent unless their z-order is
// negative). Only nodes of the running scene that are on stage hear anything. Listeners are
// held (retained) until removed or until their node is cleaned up or destroyed.
class InputRouter {
public:
    // Registering a listener that is already registered changes nothing (returns false).
    bool addTouch(TouchHandler* handler, Node* node);
    void removeTouch(TouchHandler* handler);
    bool addKeys(KeyHandler* handler, Node* node);
    void removeKeys(KeyHandler* handler);
    void removeAll(Node* node);
    bool isRegistered(const TouchHandler* handler) const;

    // The scene whose nodes hear input; the stage sets it when scenes change.
    void setScene(Node* scene) { scene_ = scene; }

    // Touches in design points.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    // Sends "cancelled" to every other claimant of touch `id` and drops their claims (a scroll
    // view that starts dragging takes the touch from the buttons under the finger).
    void cancelOtherClaims(const TouchHandler* keeper, int id);
    bool isTouchClaimed(int id) const { return claims_.count(id) > 0; }
    // The mouse wheel over `location`, offered topmost first until a listener takes it.
    void wheel(Vec2 location, float steps);

    void keyPressed(int code);
    void keyReleased(int code);
    void textInput(const std::string& utf8);

    void clear();

private:
    struct Claim {
        Touch touch;
        std::vector<Retained<TouchHandler>> claimants;
    };

    // Nodes with listeners, topmost first.
    std::vector<Node*> nodesTopFirst() const;
    void finishTouch(int id, Vec2 location, bool cancelled);
    // Offers a key event to the listeners topmost first, up to the first that swallows or
    // whose `hear` answers that it took the event.
    void forEachKeyListener(const std::function<bool(KeyHandler&)>& hear);

    Node* scene_ = nullptr;
    std::vector<Retained<TouchHandler>> touchHandlers_;
    std::vector<Retained<KeyHandler>> keyHandlers_;
    std::unordered_map<int, Claim> claims_;
};

}  // namespace eg
