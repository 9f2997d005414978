#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "audio/QXAudioManager.h"
#include "base/Singleton.h"
#include "engine/services/Sound.h"
#include "table/CTableSystem.h"
#include "table/TableManager.h"

namespace testsupport {

// The audio manager is process-wide and initialises once: this gives it `audioTable` (text
// form, `size` bytes) as the audio table and a fresh silent engine that records what is played,
// initialising the manager on first use and reloading its maps afterwards.
inline ::testing::AssertionResult startSilentAudioManager(const char* audioTable,
                                                          std::size_t size) {
    CTableSystem* tables = Singleton<CTableSystem>::GetInstancePtr();
    tables->Initial(TableManager::TABLE_COUNT, TableManager::MAX_SUB_TABLES);
    if (!tables->LoadTableFromMemory(TableManager::AUDIO, "audio", audioTable, size)) {
        return ::testing::AssertionFailure() << "the audio table does not load";
    }
    eg::Sound::start(eg::Sound::Backend::Silent);
    if (QXAudioManager::isInitialized()) {
        QXAudioManager::load();
    } else {
        QXAudioManager::Initialize();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
