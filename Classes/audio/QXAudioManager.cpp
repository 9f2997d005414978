#include "audio/QXAudioManager.h"

void QXAudioManager::Initialize() {}

void QXAudioManager::playMusic(MusicStatus) {}

void QXAudioManager::pauseMusic() {}

void QXAudioManager::resumeMusic() {}

void QXAudioManager::Update(float) {}
