#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "audio/QXAudioManager.h"
#include "base/Singleton.h"
#include "engine/services/Sound.h"
#include "table/CTableSystem.h"
#include "table/TableManager.h"

namespace testsupport {

// A fresh silent engine that records what is played, under the audio manager (process-wide,
// initialised once): initialised on first use with the audio table in place, its maps
// reloaded from that table afterwards.
inline void restartSilentAudio() {
    eg::Sound::start(eg::Sound::Backend::Silent);
    if (QXAudioManager::isInitialized()) {
        QXAudioManager::load();
    } else {
        QXAudioManager::Initialize();
    }
}

// The audio manager with `audioTable` (text form, `size` bytes) as the only table and a fresh
// silent engine (restartSilentAudio).
inline ::testing::AssertionResult startSilentAudioManager(const char* audioTable,
                                                          std::size_t size) {
    CTableSystem* tables = Singleton<CTableSystem>::GetInstancePtr();
    tables->Initial(TableManager::TABLE_COUNT, TableManager::MAX_SUB_TABLES);
    if (!tables->LoadTableFromMemory(TableManager::AUDIO, "audio", audioTable, size)) {
        return ::testing::AssertionFailure() << "the audio table does not load";
    }
    restartSilentAudio();
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
