/*
 * Spawns one new effect per file when a timeline fires the callback, unless reduced motion is on.
 */
#include "view/common/QXPlayParticleFileClosure.h"

#include "engine/nodes/Node.h"
#include "view/common/QXParticleMan.h"
#include "view/common/ReducedMotion.h"

QXPlayParticleFileClosure::QXPlayParticleFileClosure(std::string arguments,
                                                     std::vector<std::string> files,
                                                     std::vector<eg::Node*> anchors)
    : m_strArguments(std::move(arguments)),
      m_files(std::move(files)),
      m_anchors(std::move(anchors)) {}

void QXPlayParticleFileClosure::onCallback(eg::Node*) {
    if (ReducedMotion::isOn()) {
        return;
    }
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        // Passing the anchor's parent along with the position keeps both in one coordinate space.
        // The loop runs by m_files, so m_anchors needs an entry for each file.
        eg::Node* anchor = m_anchors[i];
        QXParticleMan::LoadParticle(m_files[i], anchor->parent(), anchor->position(), true);
    }
}
