#pragma once
// Plays clips from a scene object: one main clip (Play, Stop, Pause, loop, time)
// and any number of overlapping one-shots. With spatialBlend above 0 it sounds
// from its object's position and falls off with distance from the listener.
// Its voices live in the SoundSystem; with none installed a source is silent
// and never reads as playing. Disabling or destroying it stops its voices.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace clackrun {

class AudioSource final : public Component {
public:
    static void Describe(Type<AudioSource>& type);

    void OnEnable() override;
    void OnDisable() override;

    // Starts the clip from its start, or from the time set before; replaces a main clip already playing.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // Holds the main clip and the one-shots where they are; UnPause goes on.
    void Pause();
    void UnPause();
    // Plays a clip over whatever this source is playing, at volume x volumeScale.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

    // True while the main clip or a one-shot plays; false while paused.
    bool IsPlaying() const;
    // Seconds into the main clip.
    double Time() const;
    void SetTime(double seconds);

    // What its voices are given now: the fields and the object's position.
    VoiceSettings Settings() const;

    Ref<AudioClip> clip;
    Ref<AudioMixerGroup> outputGroup;  // none plays straight to the output
    float volume = 1;                  // linear, 0..1
    float pitch = 1;                   // playback rate
    bool loop = false;
    bool mute = false;
    bool playOnEnable = true;  // plays the clip each time it is enabled
    float spatialBlend = 0;    // 0 flat, 1 fully placed
    AudioRolloff rolloffMode = AudioRolloff::Logarithmic;
    float minDistance = 1;    // metres
    float maxDistance = 500;  // metres

private:
    double startTime_ = 0;  // seconds, for the next Play
};

// The ears of the scene: sounds are placed relative to its object. With several,
// the one enabled last counts; with none, the listener sits at the origin facing +Z.
class AudioListener final : public Component {
public:
    static void Describe(Type<AudioListener>& type);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace clackrun
