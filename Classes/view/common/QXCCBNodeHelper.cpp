/*
 * Keeps the named nodes of a scene-file owner and turns timeline command strings into callables.
 * OnVar fills the name map; OnCallback splits a command, and createClosure looks up the node names
 * it carries while compiling, so a node has to be registered before a command that names it. The
 * particle closures are handed the node pointers found at that moment. The map and the closure
 * list hold the references those pointers and callables rely on, so a callable must not run after
 * the helper is gone.
 */
#include "view/common/QXCCBNodeHelper.h"

#include "base/FatalAssert.h"
#include "base/Logger.h"
#include "base/StringHelper.h"
#include "engine/effects/Emitter.h"
#include "engine/nodes/TextNode.h"
#include "view/common/CCBAnimNode.h"
#include "view/common/QXPlayParticleClosure.h"
#include "view/common/QXPlayParticleFileClosure.h"
#include "view/common/QXPlaySoundClosure.h"
#include "view/common/QXStopParticleClosure.h"

namespace {

const Logger& logger() {
    static const Logger instance("QXCCBNodeHelper");
    return instance;
}

}  // namespace

QXCCBNodeHelper::QXCCBNodeHelper(eg::Node* owner) : m_pOwner(owner) {}

QXCCBNodeHelper::~QXCCBNodeHelper() = default;

void QXCCBNodeHelper::OnVar(const std::string& name, eg::Node* node) {
    if (name.empty()) {
        return;
    }
    if (VarExists(name)) {
        QX_FATAL_ARG("szName", name, "duplicate var name");
    }
    // A null node is stored too: VarExists is then true for the name while GetVar returns null.
    m_vars.emplace(name, node);
    if (node == nullptr) {
        return;
    }
    // A negative duration means endless here, so -1 keeps running, while 0 or 1.5 counts as finite
    // and is stopped and hidden.
    if (auto* particle = dynamic_cast<eg::Emitter*>(node); particle && particle->duration() >= 0) {
        particle->stop();
        particle->setVisible(false);
    }
    if (auto* animNode = dynamic_cast<CCBAnimNode*>(node)) {
        m_animNodes.emplace_back(animNode);
    }
}

eg::Node* QXCCBNodeHelper::GetVar(const std::string& name) const {
    const auto found = m_vars.find(name);
    if (found == m_vars.end()) {
        QX_FATAL_ARG("szName", name, "miss var");
    }
    return found->second.get();
}

// Gives null for an unknown name, where GetVar stops the program. Null can also mean a name
// registered without a node; VarExists tells the two apart.
eg::Node* QXCCBNodeHelper::TryGetVar(const std::string& name) const {
    const auto found = m_vars.find(name);
    return found == m_vars.end() ? nullptr : found->second.get();
}

bool QXCCBNodeHelper::VarExists(const std::string& name) const {
    return m_vars.count(name) != 0;
}

void QXCCBNodeHelper::SetLabelText(const std::string& name, const std::string& text) {
    auto* label = dynamic_cast<eg::TextNode*>(GetVar(name));
    if (label == nullptr) {
        logger().error("%s is not a label", name.c_str());
        return;
    }
    label->setText(text);
}

QXCCBNodeHelper::Callback QXCCBNodeHelper::OnCallback(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return {};
    }
    // Only the first colon splits: "p:a,b" gives command "p" and arguments "a,b", and a later
    // colon stays in the arguments.
    QXCCBClosure* closure = createClosure(text, text.substr(0, colon), text.substr(colon + 1));
    m_closures.emplace_back(closure);
    // The list holds its own reference, so this gives up the one from creation. The callable
    // captures a bare pointer that stays valid through the list entry.
    closure->release();
    return [closure](eg::Node* sender) { closure->onCallback(sender); };
}

// A new closure with one reference for the caller.
QXCCBClosure* QXCCBNodeHelper::createClosure(const std::string& text, const std::string& command,
                                             const std::string& arguments) {
    if (command == "p") {
        return createPlayParticle(arguments);
    }
    if (command == "sp") {
        return new QXStopParticleClosure(arguments, particlesNamed(arguments));
    }
    if (command == "pf") {
        return createPlayParticleFile(arguments);
    }
    if (command == "sound") {
        return new QXPlaySoundClosure(arguments);
    }
    QX_FATAL_ARG("szName", text, "unknown command");
}

// The particle systems named by comma-separated member names.
std::vector<eg::Emitter*> QXCCBNodeHelper::particlesNamed(const std::string& arguments) const {
    std::vector<eg::Emitter*> particles;
    for (const std::string& name : split(arguments, ',')) {
        auto* particle = dynamic_cast<eg::Emitter*>(GetVar(name));
        // GetVar has already stopped on an unknown name; this catches a name whose node is null or
        // not an emitter.
        if (particle == nullptr) {
            QX_FATAL_ARG("strName", name, "empty particle");
        }
        particles.push_back(particle);
    }
    return particles;
}

QXCCBClosure* QXCCBNodeHelper::createPlayParticle(const std::string& arguments) {
    std::vector<eg::Emitter*> particles = particlesNamed(arguments);
    for (const std::string& name : split(arguments, ',')) {
        logger().debug("Play Particle %s\r\n", name.c_str());
    }
    return new QXPlayParticleClosure(arguments, std::move(particles));
}

// Arguments pair up as particle file, anchor name; an odd last argument has no anchor and is
// left out.
QXCCBClosure* QXCCBNodeHelper::createPlayParticleFile(const std::string& arguments) {
    const std::vector<std::string> parts = split(arguments, ',');
    std::vector<std::string> files;
    std::vector<eg::Node*> anchors;
    // For "x.plist,a,y" the size is 3: i = 0 pairs x.plist with a, then i = 2 fails 3 < 3, which
    // keeps parts[i + 1] in range.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        eg::Node* anchor = GetVar(parts[i + 1]);
        if (anchor == nullptr) {
            QX_FATAL_ARG("strName", parts[i + 1], "empty node");
        }
        files.push_back(parts[i]);
        anchors.push_back(anchor);
    }
    return new QXPlayParticleFileClosure(arguments, std::move(files), std::move(anchors));
}
