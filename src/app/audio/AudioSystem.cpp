/*
 * Routes cues to four audio sources and keeps their volumes in step with the player's settings.
 * SetUp checks the references and sets the initialized flag, on which enabling, sound playback and
 * music state depend. One-shots multiply the entry volume by the sound volume as they start; music
 * and loops remember their entry volume, so a later settings change can recompute the product.
 * Music is paused when turned off and can resume, whereas loops are stopped and lose their clip.
 */
#include "AudioSystem.h"

#include "app/settings/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"

namespace clackrun {

namespace {

constexpr float kAudible = DataManager::kAudibleVolume;

// Brings a volume into 0..1: 1.7 becomes 1 and -0.2 becomes 0. NaN is caught first, as comparisons
// with it are false and a clamp could let it through.
float Unit(float value) {
    return std::isnan(value) ? 0.0f : Math::Clamp01(value);
}

}  // namespace

void AudioSystem::Describe(Type<AudioSystem>& type) {
    type.Base<Component>()
        .Field("catalog", &AudioSystem::catalog)
        .Field("musicSource", &AudioSystem::musicSource)
        .Field("sfxSource", &AudioSystem::sfxSource)
        .Field("uiSource", &AudioSystem::uiSource)
        .Field("loopSource", &AudioSystem::loopSource)
        .Field("startupMusic", &AudioSystem::startupMusic)
        .Action("StopMusic", &AudioSystem::StopMusic)
        .Action("StopAllLoops", &AudioSystem::StopAllLoops);
}

void AudioSystem::SetUp() {
    bool complete = true;
    // Reports each missing reference by its field name instead of stopping at the first, so one
    // run shows them all.
    auto check = [&](bool present, const char* field) {
        if (present) return;
        Log::Error("[AudioSystem] Missing required reference: {}.", field);
        complete = false;
    };
    check(catalog.Get() != nullptr, "catalog");
    check(musicSource.Get() != nullptr, "musicSource");
    check(sfxSource.Get() != nullptr, "sfxSource");
    check(uiSource.Get() != nullptr, "uiSource");
    check(loopSource.Get() != nullptr, "loopSource");
    initialized_ = complete;
    if (!initialized_) {
        SetEnabled(false);
        return;
    }
    for (AudioSource* source : {musicSource.Get(), sfxSource.Get(), uiSource.Get(), loopSource.Get()}) {
        // Playback is started from this class, so the sources must not begin on their own when
        // enabled.
        source->playOnEnable = false;
    }
    loopSource->loop = true;
    // Registered up front, so StopAllLoops and RefreshLoopVolumes reach the loop source before any
    // PlayLoop call has added a key.
    loopSources_["default"] = loopSource;
    ReadSettings();
}

void AudioSystem::OnEnable() {
    if (!initialized_) return;
    DataManager::OnChangeMusic.AddOnce(*this, &AudioSystem::SetMusicEnabled);
    DataManager::OnChangeSound.AddOnce(*this, &AudioSystem::SetSoundEnabled);
    DataManager::OnChangeMusicVolume.AddOnce(*this, &AudioSystem::SetMusicVolume);
    DataManager::OnChangeSoundVolume.AddOnce(*this, &AudioSystem::SetSoundVolume);
    // Settings may have changed while this component was disabled and not listening, so they are
    // read again rather than trusted from SetUp.
    ReadSettings();
    if (startupMusic != AudioCue::None) PlayMusic(startupMusic);
}

// Only stops following the settings; the sources are left as they are.
void AudioSystem::OnDisable() {
    DataManager::OnChangeMusic.Remove(*this, &AudioSystem::SetMusicEnabled);
    DataManager::OnChangeSound.Remove(*this, &AudioSystem::SetSoundEnabled);
    DataManager::OnChangeMusicVolume.Remove(*this, &AudioSystem::SetMusicVolume);
    DataManager::OnChangeSoundVolume.Remove(*this, &AudioSystem::SetSoundVolume);
}

void AudioSystem::ReadSettings() {
    DataManager* settings = DataManager::Ins();
    if (!settings) {
        Log::Error("[AudioSystem] DataManager is missing.");
        // The values held so far stay in force, and nothing is applied to the sources.
        return;
    }
    musicEnabled_ = settings->MusicEnabled();
    soundEnabled_ = settings->SoundEnabled();
    musicVolume_ = settings->MusicVolume();
    soundVolume_ = settings->SoundVolume();
    ApplyMusicState();
    RefreshLoopVolumes();
}

bool AudioSystem::TryGetEntry(AudioCue cue, const AudioCatalog::Entry*& entry) {
    entry = nullptr;
    if (cue == AudioCue::None) return false;
    AudioCatalog* table = catalog.Get();
    // An entry without a clip counts as not configured, so on success callers may dereference the
    // clip without a check of their own.
    if (!table || !table->TryGet(cue, entry) || !entry->Clip()) {
        Log::Error("[AudioSystem] Cue '{}' is not configured in AudioCatalog.", AudioCueName(cue));
        entry = nullptr;
        return false;
    }
    return true;
}

bool AudioSystem::CanPlaySound() const {
    // The comparison is strict: a volume exactly at the threshold counts as silent.
    return initialized_ && soundEnabled_ && soundVolume_ > kAudible;
}

void AudioSystem::Play(AudioCue cue) {
    const AudioCatalog::Entry* entry = nullptr;
    if (!CanPlaySound() || !TryGetEntry(cue, entry)) return;
    if (entry->Bus() == AudioBus::Music) {
        Log::Error("[AudioSystem] Cue '{}' is Music. Use PlayMusic instead.", AudioCueName(cue));
        return;
    }
    AudioSource* source = entry->Bus() == AudioBus::Ui ? uiSource.Get() : sfxSource.Get();
    // With the player's volume at 0.5 and an entry volume of 0.8 the sound plays at 0.4.
    if (source) source->PlayOneShot(*entry->Clip(), soundVolume_ * entry->Volume());
}

void AudioSystem::PlaySfx(const AudioClip* clip, float volume) {
    if (!CanPlaySound() || !clip || !sfxSource) return;
    sfxSource->PlayOneShot(*clip, Unit(volume) * soundVolume_);
}

void AudioSystem::PlayMusic(AudioCue cue, bool restartIfSame) {
    const AudioCatalog::Entry* entry = nullptr;
    if (!TryGetEntry(cue, entry)) return;
    AudioSource* music = musicSource.Get();
    if (!music) return;
    // Compares clips, not cues, so two cues that share a clip count as the same music.
    if (music->clip.Get() == entry->Clip() && music->IsPlaying() && !restartIfSame) {
        ApplyMusicState();
        return;
    }
    if (entry->Bus() != AudioBus::Music) {
        Log::Error("[AudioSystem] Cue '{}' is not assigned to the Music bus.", AudioCueName(cue));
        return;
    }
    currentMusicBaseVolume_ = entry->Volume();
    music->Stop();  // a new clip, or the same one again, starts from its beginning
    music->clip = Ref<AudioClip>(entry->Clip());
    music->loop = entry->Loop();
    music->volume = musicVolume_ * currentMusicBaseVolume_;
    // With music turned off this leaves the new clip loaded but paused, ready to start when the
    // setting comes back on.
    ApplyMusicState();
}

void AudioSystem::StopMusic() {
    if (AudioSource* music = musicSource.Get()) music->Stop();
}

// Brings the music source in line with the switch, the volume and the loaded clip. PlayMusic and
// the settings handlers end here, so the choice between playing and pausing is made in one place.
void AudioSystem::ApplyMusicState() {
    AudioSource* music = musicSource.Get();
    if (!initialized_ || !music) return;
    music->volume = musicVolume_ * currentMusicBaseVolume_;
    if (!musicEnabled_ || musicVolume_ <= kAudible) {
        music->Pause();
        return;
    }
    if (!music->clip) return;
    // UnPause continues a held track from where it was. A source still not playing after that has
    // nothing to continue, so it is started with Play.
    music->UnPause();
    if (!music->IsPlaying()) music->Play();
}

void AudioSystem::PlayLoop(std::string_view key, AudioCue cue) {
    // Trimming serves only to refuse blank keys. The key is stored as given, so " rain" and "rain"
    // are two different loops.
    if (Strings::Trim(key).empty()) {
        Log::Error("[AudioSystem] Loop key is required.");
        return;
    }
    const AudioCatalog::Entry* entry = nullptr;
    if (!CanPlaySound() || !TryGetEntry(cue, entry)) {
        // A loop that cannot play also ends whatever this key was playing, so the old clip does
        // not run on under the new request.
        StopLoop(key);
        return;
    }
    std::string name(key);
    Ref<AudioSource>* registered = loopSources_.Find(name);
    if (!registered) registered = &loopSources_.Set(name, loopSource);
    AudioSource* source = registered->Get();
    if (!source) return;
    // A repeated call with the same clip keeps its position and only refreshes the volume.
    if (source->clip.Get() != entry->Clip()) {
        source->Stop();
        source->clip = Ref<AudioClip>(entry->Clip());
    }
    source->loop = true;
    source->volume = entry->Volume() * soundVolume_;
    // Stores the entry volume without the player's factor. An entry at 0.6 plays at 0.3 while the
    // sound volume is 0.5, and RefreshLoopVolumes can bring it back to 0.6 when that volume
    // returns to 1.
    loopVolumes_.Set(name, entry->Volume());
    if (!source->IsPlaying()) source->Play();
}

void AudioSystem::StopLoop(std::string_view key) {
    if (Strings::Trim(key).empty()) return;
    std::string name(key);
    if (Ref<AudioSource>* registered = loopSources_.Find(name)) {
        if (AudioSource* source = registered->Get()) {
            source->Stop();
            source->clip.Reset();
        }
    }
    // Only the volume is forgotten; the key stays registered with its source, and the next
    // PlayLoop sets both clip and volume again.
    loopVolumes_.Erase(name);
}

void AudioSystem::StopAllLoops() {
    for (auto& [key, ref] : loopSources_) {
        if (AudioSource* source = ref.Get()) {
            source->Stop();
            source->clip.Reset();
        }
    }
    loopVolumes_.Clear();
}

void AudioSystem::RefreshLoopVolumes() {
    for (auto& [key, ref] : loopSources_) {
        AudioSource* source = ref.Get();
        if (!source) continue;
        const float* entryVolume = loopVolumes_.Find(key);
        // Keys may share a source, in which case the one registered last has the final word. A key
        // with no stored volume, such as "default" before its first use, counts as 1.
        source->volume = soundVolume_ * (entryVolume ? *entryVolume : 1.0f);
    }
}

void AudioSystem::SetMusicEnabled(bool enabled) {
    musicEnabled_ = enabled;
    ApplyMusicState();
}

void AudioSystem::SetSoundEnabled(bool enabled) {
    soundEnabled_ = enabled;
    // Turning sound back on does not bring loops back, since their clips are gone; their owners
    // must call PlayLoop again.
    if (!enabled) StopAllLoops();
}

void AudioSystem::SetMusicVolume(float volume) {
    musicVolume_ = Unit(volume);
    ApplyMusicState();
}

void AudioSystem::SetSoundVolume(float volume) {
    soundVolume_ = Unit(volume);
    RefreshLoopVolumes();
    if (soundVolume_ <= kAudible) StopAllLoops();
}

}  // namespace clackrun
