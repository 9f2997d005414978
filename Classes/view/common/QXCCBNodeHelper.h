#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "view/common/QXCCBClosure.h"

namespace eg {
class Emitter;
class Node;
}  // namespace eg
class CCBAnimNode;

// The named nodes of one scene-file owner (a dialog or an item), and the timeline commands
// its file carries. Owners forward every member variable and every timeline-callback name they
// do not handle themselves; code then reaches nodes by the names the artist gave them. A
// duplicate or missing name is a content error the shipped files must not contain, so it
// stops the program.
class QXCCBNodeHelper {
public:
    using Callback = eg::SceneFileOwner::TimelineHandler;

    explicit QXCCBNodeHelper(eg::Node* owner);
    ~QXCCBNodeHelper();
    QXCCBNodeHelper(const QXCCBNodeHelper&) = delete;
    QXCCBNodeHelper& operator=(const QXCCBNodeHelper&) = delete;

    // Registers a named node. Finite particle systems are stopped and hidden until a "p"
    // command plays them; endless ones keep running.
    void OnVar(const std::string& name, eg::Node* node);

    eg::Node* GetVar(const std::string& name) const;
    eg::Node* TryGetVar(const std::string& name) const;
    bool VarExists(const std::string& name) const;
    // The named node must be a label.
    void SetLabelText(const std::string& name, const std::string& text);

    // Compiles a command keyframe ("command:arg,arg…"); a name without ":" gives no callable.
    Callback OnCallback(const std::string& text);

    eg::Node* owner() const { return m_pOwner; }
    // The named nodes that are pooled items.
    const std::vector<eg::Retained<CCBAnimNode>>& animNodes() const { return m_animNodes; }

private:
    QXCCBClosure* createClosure(const std::string& text, const std::string& command,
                                const std::string& arguments);
    std::vector<eg::Emitter*> particlesNamed(const std::string& arguments) const;
    QXCCBClosure* createPlayParticle(const std::string& arguments);
    QXCCBClosure* createPlayParticleFile(const std::string& arguments);

    eg::Node* m_pOwner;
    std::map<std::string, eg::Retained<eg::Node>> m_vars;
    std::vector<eg::Retained<QXCCBClosure>> m_closures;
    std::vector<eg::Retained<CCBAnimNode>> m_animNodes;
};
