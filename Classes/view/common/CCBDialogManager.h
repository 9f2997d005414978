#pragma once

#include <string>

namespace eg {
class Node;
}

// The dialog cache and stack over the game scene's root node. So far it only binds the stack
// to its root; reading dialogs from scene files and the waiting layer are still to be
// written, so loading a file gives nothing.
class CCBDialogManager {
public:
    static void Initialize();
    // Binds the dialog stack to `root` (the game scene's root node).
    static void InitScene(eg::Node* root);
    // True once the game scene has bound the dialog stack to its root node.
    static bool IsInit();
    static eg::Node* GetSceneRoot();
    // Builds the scene file at `path` with `owner` receiving its bindings.
    static eg::Node* LoadFromFile(const std::string& path, eg::Node* owner);
    static void HideWaitingLayer();
    static void UpdateWaitingLayer(float dt);
};
