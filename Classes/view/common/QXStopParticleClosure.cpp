/*
 * Ends emission of its retained emitters when a timeline fires the callback. Unlike starting them,
 * this runs whether or not reduced motion is on.
 */
#include "view/common/QXStopParticleClosure.h"

#include "engine/effects/Emitter.h"

QXStopParticleClosure::QXStopParticleClosure(std::string arguments,
                                             std::vector<eg::Emitter*> particles)
    : m_strArguments(std::move(arguments)), m_particles(particles.begin(), particles.end()) {}

void QXStopParticleClosure::onCallback(eg::Node*) {
    for (const eg::Retained<eg::Emitter>& particle : m_particles) {
        particle->setVisible(true);
        particle->stop();
    }
}
