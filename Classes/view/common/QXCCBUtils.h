#pragma once

#include <string>

namespace eg {
class Node;
}

// Timeline helpers for any node built from a scene file: the file's timeline manager is the
// root's user object, so screens and items can play and inspect timelines by name without
// knowing the manager. Asking a node that was not built from a scene file is a programming
// error ("Not ccb node!"), except for the running-name query.

// Starts the named timeline, gliding to its first values over `tween` seconds.
void PlayCCBAnimation(eg::Node* node, const std::string& name, float tween);
// The named timeline's length in seconds (0 for an unknown name).
float GetCCBAnimationLength(eg::Node* node, const std::string& name);
// Whether the node's file defines a timeline of that name.
bool HasCCBAnimation(eg::Node* node, const std::string& name);
// The running timeline's name; empty when none runs or the node has no timelines.
std::string GetRunningCCBAnimation(eg::Node* node);
