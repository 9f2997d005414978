/*
 * Restarts its emitters from zero when a timeline fires the callback, and leaves them untouched
 * while reduced motion is on. It retains them, so they stay valid even if they leave the node
 * tree.
 */
#include "view/common/QXPlayParticleClosure.h"

#include "engine/effects/Emitter.h"
#include "view/common/ReducedMotion.h"

QXPlayParticleClosure::QXPlayParticleClosure(std::string arguments,
                                             std::vector<eg::Emitter*> particles)
    : m_strArguments(std::move(arguments)), m_particles(particles.begin(), particles.end()) {}

void QXPlayParticleClosure::onCallback(eg::Node*) {
    if (ReducedMotion::isOn()) {
        return;
    }
    for (const eg::Retained<eg::Emitter>& particle : m_particles) {
        particle->setVisible(true);
        particle->stop();
        particle->reset();
    }
}
