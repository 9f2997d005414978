#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "view/common/QXCCBClosure.h"

namespace eg {
class Emitter;
}

// The "p" command: restarts named particle systems of the file, so a timeline decides when a
// finite effect (stopped and hidden at load) plays.
class QXPlayParticleClosure : public QXCCBClosure {
public:
    QXPlayParticleClosure(std::string arguments, std::vector<eg::Emitter*> particles);

    // Each system in the order written: shown, stopped, then emitting again from zero.
    void onCallback(eg::Node* sender) override;

    const std::string& arguments() const { return m_strArguments; }

private:
    std::string m_strArguments;
    std::vector<eg::Retained<eg::Emitter>> m_particles;
};
