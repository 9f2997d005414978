#pragma once

#include <string>

#include "view/common/QXCCBClosure.h"

// The "sound" command: plays one of the game's named effects, the way game code does, so
// artists can time sounds to a timeline by name rather than by file.
class QXPlaySoundClosure : public QXCCBClosure {
public:
    explicit QXPlaySoundClosure(std::string soundName) : m_strSoundName(std::move(soundName)) {}

    void onCallback(eg::Node* sender) override;

    const std::string& soundName() const { return m_strSoundName; }

private:
    std::string m_strSoundName;
};
