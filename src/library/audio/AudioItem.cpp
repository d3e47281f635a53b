/*
 * Plays, pauses and fades one audio source, with two independent routines: one counts down to the
 * end of a one-shot play, the other eases the volume. Each routine's handle is kept so that a
 * newer request can replace it, and is cleared before the routine runs its callback. The play
 * methods activate the object first, because an idle player is deactivated.
 */
#include "AudioItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "library/audio/AudioManager.h"

namespace clackrun {

void AudioItem::Describe(Type<AudioItem>& type) {
    type.Base<Component>();
}

AudioSource* AudioItem::Source() {
    if (!source) source = GetComponent<AudioSource>();
    return source.Get();
}

bool AudioItem::IsPlaying() {
    // Looks at the cached source without fetching it, so this is false until some other method has
    // called Source().
    if (!source) return false;
    return source->IsPlaying();
}

void AudioItem::PlaySoundOnce(Ref<AudioClip> clip) {
    if (!clip || !Source()) return;
    Owner().SetActive(true);
    AudioSource& s = *Source();
    s.volume = 1;
    s.loop = false;
    s.clip = clip;
    s.SetTime(0);
    s.Play();
    paused = false;
    // An old countdown left running would fire finished too early for the new clip. A 2 second
    // clip reports its end after 2.1 seconds.
    StopRoutine(iePlayOnce);
    iePlayOnce = StartRoutine(IEPlayOnce(clip->Length() + 0.1));
}

Routine AudioItem::IEPlayOnce(double seconds) {
    co_await Wait::RealSeconds(static_cast<float>(seconds));
    // Both the handle and finished are emptied before the call, so the callback can start another
    // play and set a new callback without stopping this routine or losing the new one.
    iePlayOnce.Reset();
    std::function<void()> callback = std::exchange(finished, {});
    if (callback) callback();
}

void AudioItem::PlaySoundLoop(Ref<AudioClip> clip) {
    if (!Source()) return;
    Owner().SetActive(true);
    AudioSource& s = *Source();
    s.clip = clip;
    s.loop = true;
    s.volume = 1;
    s.Play();
}

void AudioItem::Play() {
    Owner().SetActive(true);
    if (Source()) Source()->Play();
}

void AudioItem::StopSound() {
    if (Source()) Source()->Stop();
}

void AudioItem::PauseImmedietely() {
    // A fade still running would go on changing the volume after the pause.
    StopIESmooth();
    if (!Source()) return;
    Source()->volume = 0;
    Source()->Pause();
    paused = true;
}

void AudioItem::UnpauseImmedietely() {
    StopIESmooth();
    if (!Source()) return;
    Source()->volume = 1;
    Source()->UnPause();
    paused = false;
}

void AudioItem::PauseSmoothy(float speed) {
    // The pause waits for the fade, so IsPaused stays false until then, and a new fade cancels it.
    SmoothVolumn(0, speed, [this] {
        if (Source()) Source()->Pause();
        paused = true;
    });
}

void AudioItem::UnpauseSmoothy(float speed) {
    if (Source()) Source()->UnPause();
    paused = false;
    SmoothVolumn(1, speed, {});
}

void AudioItem::SmoothVolumn(float value, float speed, std::function<void()> finish) {
    StopIESmooth();
    if (!Source()) return;
    ieSmooth = StartRoutine(IESmooth(value, speed, std::move(finish)));
}

Routine AudioItem::IESmooth(float value, float speed, std::function<void()> finish) {
    while (Source()) {
        AudioSource& s = *Source();
        if (std::fabs(s.volume - value) <= 0.01f) {
            ieSmooth.Reset();
            if (finish) finish();
            co_return;
        }
        // At speed 5 and a 0.02 second frame each step covers a tenth of the gap: 1, 0.9, 0.81 on
        // the way to 0. The clamp stops a long frame from overshooting. With a speed of 0 the
        // volume never moves, so finish would not run.
        s.volume += (value - s.volume) * std::clamp(speed * static_cast<float>(Time::RealDelta()), 0.0f, 1.0f);
        co_await Wait::NextFrame();
    }
}

void AudioItem::StopIESmooth() {
    StopRoutine(ieSmooth);
}

void AudioItem::Recyle() {
    if (AudioManager* manager = AudioManager::Ins()) manager->RecycleAudioItem(*this);
}

void AudioItem::SetMixer(Ref<AudioMixerGroup> group) {
    if (Source()) Source()->outputGroup = group;
}

void AudioItem::Set3DSound(AudioRolloff mode, float minDistance, float maxDistance) {
    if (!Source()) return;
    Source()->spatialBlend = 1;
    Source()->rolloffMode = mode;
    Source()->minDistance = minDistance;
    Source()->maxDistance = maxDistance;
}

void AudioItem::SetNormalSound() {
    if (Source()) Source()->spatialBlend = 0;
}

}  // namespace clackrun
