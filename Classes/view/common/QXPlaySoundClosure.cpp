#include "view/common/QXPlaySoundClosure.h"

#include "audio/QXAudioManager.h"

namespace {
// Every effect the game plays may repeat after this many seconds at the earliest.
constexpr float kEffectMinInterval = 0.02f;
}  // namespace

void QXPlaySoundClosure::onCallback(eg::Node*) {
    QXAudioManager::playEffect(m_strSoundName.c_str(), kEffectMinInterval);
}
