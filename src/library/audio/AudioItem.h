#pragma once
// One pooled player of the library audio manager, wrapping the audio source on
// its object. Idle players sit deactivated under the manager; a one-shot play
// runs `finished` once, a short moment after the clip has ended.
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace clackrun {

class AudioItem final : public Component {
public:
    static void Describe(Type<AudioItem>& type);

    // The source on the same object, fetched at first use; null without one.
    AudioSource* Source();
    bool IsPlaying();
    bool IsPaused() const { return paused; }

    void PlaySoundOnce(Ref<AudioClip> clip);
    void PlaySoundLoop(Ref<AudioClip> clip);
    void Play();
    void StopSound();
    void PauseImmedietely();
    void UnpauseImmedietely();
    // Fades to silence in real time, then pauses.
    void PauseSmoothy(float speed);
    // Resumes, then fades back to full volume.
    void UnpauseSmoothy(float speed);
    // Eases the volume toward value each frame by speed x real frame time; finish
    // runs once it is within 0.01.
    void SmoothVolumn(float value, float speed, std::function<void()> finish);
    void StopIESmooth();
    // One-shot: runs when the current one-shot play ends.
    void OnCompleted(std::function<void()> callback) { finished = std::move(callback); }
    // Back to the manager's idle queue.
    void Recyle();
    void SetMixer(Ref<AudioMixerGroup> group);
    void Set3DSound(AudioRolloff mode, float minDistance, float maxDistance);
    void SetNormalSound();

    std::function<void()> finished;

private:
    Routine IEPlayOnce(double seconds);
    Routine IESmooth(float value, float speed, std::function<void()> finish);

    Ref<AudioSource> source;
    RoutineHandle ieSmooth;
    RoutineHandle iePlayOnce;
    bool paused = false;  // held by a pause call, not by deactivation
};

}  // namespace clackrun
