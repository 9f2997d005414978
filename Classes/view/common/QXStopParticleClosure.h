#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "view/common/QXCCBClosure.h"

namespace eg {
class Emitter;
}

// The "sp" command: ends emission of named particle systems; live particles finish their
// life where they are, so the effect fades out instead of vanishing.
class QXStopParticleClosure : public QXCCBClosure {
public:
    QXStopParticleClosure(std::string arguments, std::vector<eg::Emitter*> particles);

    // Each system: shown and stopped.
    void onCallback(eg::Node* sender) override;

    const std::string& arguments() const { return m_strArguments; }

private:
    std::string m_strArguments;
    std::vector<eg::Retained<eg::Emitter>> m_particles;
};
