#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "view/common/QXCCBClosure.h"

namespace eg {
class Node;
}

// The "pf" command: spawns effects from particle files at anchor nodes of the file. Each
// spawned effect joins the anchor's parent at the anchor's position and removes itself when
// done, so a timeline can fire the same burst again and again.
class QXPlayParticleFileClosure : public QXCCBClosure {
public:
    // `files` and `anchors` run in parallel: effect i spawns at anchor i.
    QXPlayParticleFileClosure(std::string arguments, std::vector<std::string> files,
                              std::vector<eg::Node*> anchors);

    void onCallback(eg::Node* sender) override;

    const std::string& arguments() const { return m_strArguments; }

private:
    std::string m_strArguments;
    std::vector<std::string> m_files;
    // Not retained: anchors are nodes of the owner's own tree, which outlives this closure.
    std::vector<eg::Node*> m_anchors;
};
