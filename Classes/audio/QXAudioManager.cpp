/*
 * Plays music and effects by name through the engine's sound service, with its state in the engine
 * context. Initialize must come first: it loads the audio table into the name maps and installs
 * the hook through which scene-file keyframes reach playEffect. Volume and mute calls only change
 * stored values, and applyVolumes then works out what the engine gets. Update moves the clock that
 * limits how often an effect may start, and after Finalize engine() returns null, so later calls
 * no longer reach the sound engine.
 */
#include "audio/QXAudioManager.h"

#include <cstring>
#include <map>

#include "base/FatalAssert.h"
#include "base/Logger.h"
#include "engine/core/Context.h"
#include "engine/scenefile/SoundHook.h"
#include "engine/services/Sound.h"
#include "libOrvSDK/core/OrvLog.h"
#include "table/CTableSystem.h"
#include "table/TableColumns.h"
#include "table/TableManager.h"

namespace {

// The interval every scene-file sound keyframe plays with, as the game's own effects do.
constexpr float kKeyframeInterval = 0.02f;

// soundId is what the engine returned for the latest start, -1 before the first. nextAllowedTime
// is measured on audioClock; its initial -1 lies below any clock value in use, so a first play is
// not held back.
struct EffectEntry {
    std::string file;
    int soundId = -1;
    float nextAllowedTime = -1.0f;
};

// `initialized` stays true after Finalize, and `finalized` is what shuts the engine off, so a
// context cannot be initialized a second time. The chosen volumes are stored apart from the two
// silencing flags, which is what lets a mute end without losing them.
struct AudioState {
    bool initialized = false;
    bool finalized = false;
    std::map<std::string, std::string> music;
    std::map<std::string, EffectEntry> effects;
    float audioClock = 0.0f;
    float musicVolume = 1.0f;
    float effectVolume = 1.0f;
    // The music is held silent for a video advert or a host request.
    bool musicHeld = false;
    bool sessionMuted = false;
    QXAudioManager::MusicStatus musicStatus = QXAudioManager::MS_STOP;
};

// Kept in the current engine context, next to the sound engine it drives.
AudioState& state() {
    return eg::Context::current().get<AudioState>();
}

const Logger& logger() {
    static const Logger instance("QXAudioManager");
    return instance;
}

// The audio engine while the manager runs it; null before Initialize and after Finalize. It
// is looked up at every use, so a backend switched by the host is always the one in use.
eg::Sound* engine() {
    const AudioState& s = state();
    return s.initialized && !s.finalized ? &eg::Sound::instance() : nullptr;
}

// The name, file and kind columns must be texts before a row may be read.
bool hasAudioColumns(const CDataTable& table) {
    // Tested before the column types, so that the indexes used below exist.
    if (table.GetColCount() < AudioColumn::COUNT) {
        return false;
    }
    for (int col : {AudioColumn::NAME, AudioColumn::FILE, AudioColumn::KIND}) {
        if (table.GetColType(col) != CDataTable::FT_STRING) {
            return false;
        }
    }
    return true;
}

// Names are unique keys: a later row with the same name replaces the earlier entry, though both
// files have been preloaded.
void addEffect(const std::string& name, const std::string& file) {
    state().effects[name] = EffectEntry{file, -1, -1.0f};
    if (eg::Sound* sound = engine()) {
        sound->preloadEffect(file);
    }
}

// Hands the volumes in force to the engine: the stored ones unless something silences them.
void applyVolumes() {
    const AudioState& s = state();
    if (eg::Sound* sound = engine()) {
        // With a stored volume of 0.6, holding the music sends 0 and leaves 0.6 in place, so
        // releasing it sends 0.6 again. The hold does not touch effects; the session mute silences
        // both.
        sound->setMusicVolume(s.sessionMuted || s.musicHeld ? 0.0f : s.musicVolume);
        sound->setEffectsVolume(s.sessionMuted ? 0.0f : s.effectVolume);
    }
}

// Scene files give a file, while playEffect wants a name, so the name is looked up backwards.
// Going through playEffect keeps keyframe sounds under the same mute and interval rules. If two
// names share a file, the first in name order is used, along with its interval.
void playKeyframeSound(const std::string& file) {
    const std::string name = QXAudioManager::FindSoundNameByFileName(file.c_str());
    if (name.empty()) {
        logger().warn("no effect of the audio table plays %s", file.c_str());
        return;
    }
    QXAudioManager::playEffect(name.c_str(), kKeyframeInterval);
}

}  // namespace

void QXAudioManager::Initialize() {
    AudioState& s = state();
    if (s.initialized) {
        QX_FATAL("Audio manager already initialized");
    }
    // Must be set before applyVolumes and load: until then engine() returns null, so the volumes
    // would not reach the engine and no effect would be preloaded. sessionMuted is left alone, so
    // a mute chosen earlier takes effect here.
    s.initialized = true;
    s.effects.clear();
    s.audioClock = 1000.0f;
    s.musicVolume = 1.0f;
    s.effectVolume = 1.0f;
    applyVolumes();
    load();
    eg::SoundHook::install(&playKeyframeSound);
}

bool QXAudioManager::isInitialized() {
    return state().initialized;
}

// Needs the tables to be loaded already. A missing or misshapen table is logged and leaves the
// game running without newly loaded sounds, while one bad row costs only that row.
void QXAudioManager::load() {
    const CDataTable* table =
        Singleton<CTableSystem>::GetInstancePtr()->GetTableById(TableManager::AUDIO);
    if (table == nullptr || !hasAudioColumns(*table)) {
        logger().error("the audio table is missing or misshapen; no sounds are loaded");
        return;
    }
    for (int n = 0; n < table->GetRowCount(); ++n) {
        const FIELD* row = table->GetLineByLineNo(static_cast<unsigned>(n));
        const char* name = row[AudioColumn::NAME].pString;
        const char* file = row[AudioColumn::FILE].pString;
        const char* kind = row[AudioColumn::KIND].pString;
        // A downloaded table is outside input: its file names must stay below the search paths.
        if (!CTableSystem::IsSafeRelativeName(file)) {
            logger().error("audio row %d names an unsafe file; skipped",
                           row[AudioColumn::ID].iValue);
            continue;
        }
        // A row of any other kind is ignored without a log line.
        if (std::strcmp(kind, "music") == 0) {
            state().music[name] = file;
        } else if (std::strcmp(kind, "effect") == 0) {
            addEffect(name, file);
        }
    }
}

void QXAudioManager::Finalize() {
    AudioState& s = state();
    if (!s.initialized) {
        QX_FATAL("Audio manager not initialized");
    }
    // The hook goes first, so that no keyframe can ask for a sound once the engine has ended.
    eg::SoundHook::uninstall();
    eg::Sound::end();
    s.finalized = true;
}

// Without this call the clock stands still, and an effect played with a positive interval would
// not start again.
void QXAudioManager::Update(float dt) {
    state().audioClock += dt;
}

void QXAudioManager::playEffect(const char* name, float minInterval) {
    AudioState& s = state();
    // Returns before the look-up, so a silenced call neither logs an unknown name nor uses up the
    // interval.
    if (s.effectVolume <= 0.0f || s.sessionMuted) {
        return;
    }
    const char* effectName = name != nullptr ? name : "";
    auto found = s.effects.find(effectName);
    if (found == s.effects.end()) {
        OrvLog(2, "Assertion failed: szName:%s", effectName);
        OrvLog(2, "Warning: Sound not preloaded");
        OrvLog(1, "Sound not preloaded");
        return;
    }
    EffectEntry& entry = found->second;
    if (s.audioClock < entry.nextAllowedTime) {
        return;
    }
    // The interval belongs to the play that just passed, not to the next request. An effect
    // started at 1000.0 with 0.5 blocks a call at 1000.2 even if that one asks for 0.02; from
    // 1000.5 on it may start again.
    entry.nextAllowedTime = s.audioClock + minInterval;
    if (eg::Sound* sound = engine()) {
        entry.soundId = sound->playEffect(entry.file);
    }
}

// Leaves musicStatus unchanged; an unknown name is logged and the current track plays on.
void QXAudioManager::playMusic(const std::string& name) {
    const auto& music = state().music;
    auto found = music.find(name);
    if (found == music.end()) {
        logger().error("Music not found");
        return;
    }
    if (eg::Sound* sound = engine()) {
        sound->playMusic(found->second, true);
    }
}

void QXAudioManager::playMusic(MusicStatus status) {
    AudioState& s = state();
    if (status == s.musicStatus) {
        return;
    }
    // Recorded before anything plays, so asking for the same status again does not retry a track
    // that could not start.
    s.musicStatus = status;
    switch (status) {
        case MS_STOP:
            if (eg::Sound* sound = engine()) {
                sound->stopMusic();
            }
            break;
        case MS_UI:
            // The audio table must hold a music row named "ui" for this to be heard.
            playMusic(std::string("ui"));
            break;
    }
}

QXAudioManager::MusicStatus QXAudioManager::getMusicStatus() {
    return state().musicStatus;
}

void QXAudioManager::pauseMusic() {
    if (eg::Sound* sound = engine()) {
        sound->pauseMusic();
    }
}

void QXAudioManager::resumeMusic() {
    if (eg::Sound* sound = engine()) {
        sound->resumeMusic();
    }
}

void QXAudioManager::setMusicVolume(float volume) {
    state().musicVolume = volume;
    // Setting a volume also ends a hold, so the new volume is heard at once unless the session is
    // muted.
    state().musicHeld = false;
    applyVolumes();
}

// Asks the engine while it runs, and applyVolumes hands it 0 during a mute, so the answer can
// differ from the stored volume.
float QXAudioManager::getMusicVolume() {
    eg::Sound* sound = engine();
    return sound != nullptr ? sound->musicVolume() : state().musicVolume;
}

void QXAudioManager::setEffectVolume(float volume) {
    state().effectVolume = volume;
    applyVolumes();
}

float QXAudioManager::getEffectVolume() {
    eg::Sound* sound = engine();
    return sound != nullptr ? sound->effectsVolume() : state().effectVolume;
}

// One flag, not a count: after two calls with true, a single false brings the music back.
void QXAudioManager::SetMute(bool mute) {
    state().musicHeld = mute;
    applyVolumes();
}

// Before Initialize there is no engine to tell, so only the flag is kept and Initialize applies
// it.
void QXAudioManager::setSessionMuted(bool muted) {
    state().sessionMuted = muted;
    applyVolumes();
}

bool QXAudioManager::isSessionMuted() {
    return state().sessionMuted;
}

std::string QXAudioManager::FindSoundNameByFileName(const char* file) {
    if (file == nullptr) {
        return {};
    }
    for (const auto& [name, entry] : state().effects) {
        if (entry.file == file) {
            return name;
        }
    }
    return {};
}
