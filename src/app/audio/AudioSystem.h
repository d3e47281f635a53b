#pragma once
// Plays the game's sounds by cue on four sources (music, effects, interface and
// one shared loop source) and follows the player's sound and music settings
// from DataManager while enabled. Missing references leave it disabled for
// good; every play call is then silent.
#include <string>
#include <string_view>

#include "app/audio/AudioCatalog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/OrderedMap.h"
#include "library/core/Singleton.h"

namespace clackrun {

class AudioSystem final : public Singleton<AudioSystem> {
public:
    static void Describe(Type<AudioSystem>& type);

    // A one-shot of a sound cue on its bus; a music cue logs an error.
    void Play(AudioCue cue);
    // Switches the music; the same clip playing keeps running unless restartIfSame.
    void PlayMusic(AudioCue cue, bool restartIfSame = false);
    void StopMusic();
    // Loops share the one loop source: a second key replaces the first one's clip.
    void PlayLoop(std::string_view key, AudioCue cue);
    void StopLoop(std::string_view key);
    void StopAllLoops();
    // A clip from outside the catalog (key presses, previews) on the effects source.
    void PlaySfx(const AudioClip* clip, float volume = 1);
    bool CanPlaySound() const;

    void SetMusicEnabled(bool enabled);
    void SetSoundEnabled(bool enabled);
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    void SetMasterSfxVolume(float volume) { SetSoundVolume(volume); }

    bool MusicEnabled() const { return musicEnabled_; }
    bool SoundEnabled() const { return soundEnabled_; }
    float MusicVolume() const { return musicVolume_; }
    float SoundVolume() const { return soundVolume_; }
    float MasterSfxVolume() const { return soundVolume_; }
    bool Initialized() const { return initialized_; }

    Ref<AudioCatalog> catalog;
    Ref<AudioSource> musicSource;
    Ref<AudioSource> sfxSource;
    Ref<AudioSource> uiSource;
    Ref<AudioSource> loopSource;
    AudioCue startupMusic = AudioCue::BackgroundMusic;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void SetUp() override;

private:
    bool TryGetEntry(AudioCue cue, const AudioCatalog::Entry*& entry);
    void ReadSettings();
    void ApplyMusicState();
    void RefreshLoopVolumes();

    // In registration order, as the loop volumes are refreshed.
    OrderedMap<std::string, Ref<AudioSource>> loopSources_;
    OrderedMap<std::string, float> loopVolumes_;  // entry volume of the loop under each key
    bool initialized_ = false;
    bool musicEnabled_ = true;
    bool soundEnabled_ = true;
    float musicVolume_ = 1;             // 0..1
    float soundVolume_ = 1;             // 0..1
    float currentMusicBaseVolume_ = 1;  // entry volume of the current music
};

}  // namespace clackrun
