#pragma once
// The sound output: a pool of voices that play clips into the default device,
// into an offline device whose mix is read back (tests, measuring content), or
// into nothing when no device can be had. Silent mode keeps every voice's clock,
// so playing, ending and time read the same in all three.
//
// Gains are the engine's own: a voice's volume times its mixer group's gain times
// its distance roll-off, blended by spatialBlend. The device only pans.
// A VoiceId stays valid until the voice ends or is stopped; after that every call
// with it is harmless and IsPlaying reads false. The engine keeps no clip alive:
// a voice whose clip dies is stopped at the next Tick.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"

namespace clackrun {

enum class AudioOutput { Device, Offline, Silent };

enum class AudioRolloff { Logarithmic, Linear };

// How one voice sounds. Update may change any of it while the voice plays.
struct VoiceSettings {
    float volume = 1;  // linear, 0..
    float pitch = 1;   // playback rate; 1 plays as recorded, 2 an octave up and twice as fast
    bool loop = false;
    Ref<AudioMixerGroup> group;  // none goes straight to the output
    float spatialBlend = 0;      // 0 flat in both ears, 1 placed and rolled off by distance
    glm::vec3 position{0};       // world, metres
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
    float minDistance = 1;    // metres: full volume within it
    float maxDistance = 500;  // metres: linear reaches 0 here; logarithmic stops falling here
};

// generation 0 is no voice.
struct VoiceId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

// One play, as the playtest protocol lists it.
struct PlayedSound {
    std::string clip;
    float volume = 1;  // voice volume times the group's gain, before distance
};

class AudioEngine {
public:
    struct Options {
        AudioOutput output = AudioOutput::Device;
        int sampleRate = 48000;  // Hz, of the offline mix; a device picks its own
        int voices = 48;         // most clips sounding at once
    };

    AudioEngine();
    explicit AudioEngine(const Options& options);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // What opened: Device falls back to Silent, with one log line, when there is none.
    AudioOutput Output() const { return output_; }
    int SampleRate() const { return sampleRate_; }

    // Starts a clip at `startTime` seconds into it. With every voice busy the
    // oldest one-shot makes way; none is returned only when all of them loop.
    VoiceId Play(const AudioClip& clip, const VoiceSettings& settings, double startTime = 0);
    void Update(VoiceId voice, const VoiceSettings& settings);
    void Stop(VoiceId voice);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    // True from Play until the clip ends or Stop, except while paused by Pause.
    // The engine-wide pause does not change it.
    bool IsPlaying(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    double Time(VoiceId voice) const;  // seconds into the clip; 0 for no voice
    void SetTime(VoiceId voice, double seconds);
    int ActiveVoices() const;

    // Engine (left-handed) coordinates; rotation turns +Z forward into where the listener faces.
    void SetListener(const glm::vec3& position, const glm::quat& rotation);

    // Pauses every voice, as when the app goes to the background, and resumes them.
    void PauseAll();
    void ResumeAll();
    bool AllPaused() const { return allPaused_; }

    // Once a frame: stops voices whose clip died, frees ended voices, applies gains
    // and the listener. In silent mode it also advances the voices' clocks by
    // realSeconds; with a device the device's own clock counts.
    void Tick(float realSeconds);

    // Offline only: mixes this many frames and returns them as interleaved stereo
    // floats, left first. Elsewhere it returns silence of that size.
    std::vector<float> RenderOffline(size_t frames);

    // Plays are recorded only while asked, so nothing grows when nobody reads them.
    void RecordPlays(bool record);
    std::vector<PlayedSound> TakePlayed();

    // Gain of distance alone, 0..1, for a voice `distance` metres from the listener.
    static float Rolloff(const VoiceSettings& settings, float distance);

private:
    struct Voice;
    struct ClipBuffer;
    struct Device;

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    uint32_t BufferFor(const AudioClip& clip);
    void Apply(Voice& voice);
    void Release(Voice& voice);
    void Reclaim();

    AudioOutput output_ = AudioOutput::Silent;
    int sampleRate_ = 48000;
    std::unique_ptr<Device> device_;
    std::vector<Voice> voices_;
    std::vector<ClipBuffer> buffers_;
    uint64_t playCount_ = 0;
    glm::vec3 listenerPosition_{0};
    glm::quat listenerRotation_{1, 0, 0, 0};
    bool allPaused_ = false;
    bool record_ = false;
    std::vector<PlayedSound> played_;
};

}  // namespace clackrun
