/*
 * Turns a scene object's sound fields and calls into requests to the current SoundSystem, which
 * holds the voices. Settings() is the snapshot the SoundSystem reads when a voice starts and again
 * in EndFrame, so a changed field reaches playing voices at the next frame's end. The source keeps
 * just startTime_ for itself, a position waiting for the next Play. Listeners add and remove
 * themselves in the SoundSystem as they are enabled and disabled.
 */
#include "AudioSource.h"

#include "engine/audio/SoundSystem.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void AudioSource::Describe(Type<AudioSource>& type) {
    type.Base<Component>()
        .Field("clip", &AudioSource::clip)
        .Field("outputGroup", &AudioSource::outputGroup)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("rolloffMode", &AudioSource::rolloffMode)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Action("Play", &AudioSource::Play)
        .Action("Stop", &AudioSource::Stop)
        .Action("Pause", &AudioSource::Pause)
        .Action("UnPause", &AudioSource::UnPause);
}

void AudioSource::OnEnable() {
    if (playOnEnable && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

VoiceSettings AudioSource::Settings() const {
    VoiceSettings s;
    // Mute sends volume 0 instead of stopping the voice, so unmuting goes on with the same voice.
    s.volume = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    s.pitch = pitch;
    s.loop = loop;
    s.group = outputGroup;
    s.spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
    s.position = GetTransform().Position();
    s.rolloff = rolloffMode;
    s.minDistance = minDistance;
    s.maxDistance = maxDistance;
    return s;
}

void AudioSource::Play() {
    // Taken and cleared before the checks, so a Play that returns early uses up the waiting time
    // too: after SetTime(3) and a refused Play, the next one starts at 0.
    double start = std::exchange(startTime_, 0.0);
    SoundSystem* sound = SoundSystem::Current();
    if (!sound || !clip || !IsActiveAndEnabled()) return;
    sound->PlayFor(*this, *clip, true, 1, start);
}

void AudioSource::Stop() {
    startTime_ = 0;
    if (SoundSystem* sound = SoundSystem::Current()) sound->StopFor(*this, false);
}

void AudioSource::Pause() {
    if (SoundSystem* sound = SoundSystem::Current()) sound->PauseFor(*this, true);
}

void AudioSource::UnPause() {
    if (SoundSystem* sound = SoundSystem::Current()) sound->PauseFor(*this, false);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    SoundSystem* sound = SoundSystem::Current();
    if (!sound || !IsActiveAndEnabled()) return;
    // The scale is floored at 0 but not capped: volume 0.5 with a scale of 2 plays at 1.
    sound->PlayFor(*this, oneShot, false, std::max(0.0f, volumeScale), 0);
}

bool AudioSource::IsPlaying() const {
    SoundSystem* sound = SoundSystem::Current();
    return sound && sound->AnyPlaying(*this);
}

double AudioSource::Time() const {
    SoundSystem* sound = SoundSystem::Current();
    VoiceId main = sound ? sound->MainVoice(*this) : VoiceId{};
    // A main voice implies a SoundSystem, so the pointer is not null on that branch.
    return main ? sound->Engine().Time(main) : startTime_;
}

void AudioSource::SetTime(double seconds) {
    SoundSystem* sound = SoundSystem::Current();
    VoiceId main = sound ? sound->MainVoice(*this) : VoiceId{};
    if (main) {
        sound->Engine().SetTime(main, seconds);
    } else {
        // With no main voice the time waits for the next Play; Stop, and so OnDisable, resets it.
        startTime_ = std::max(0.0, seconds);
    }
}

void AudioListener::Describe(Type<AudioListener>& type) {
    type.Base<Component>();
}

void AudioListener::OnEnable() {
    if (SoundSystem* sound = SoundSystem::Current()) sound->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (SoundSystem* sound = SoundSystem::Current()) sound->RemoveListener(*this);
}

}  // namespace clackrun
