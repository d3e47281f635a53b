#pragma once
// The engine's sound service in the frame loop: owns the AudioEngine, keeps the
// voices of every AudioSource, moves them with their objects and the listener at
// each frame's end, and pauses everything while the app is paused. It can be
// ticked by plain calls (EndFrame) in tests, with no runtime.
#include <memory>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"

namespace clackrun {

class AudioSource;
class AudioListener;

class SoundSystem final : public RuntimeSystem {
public:
    explicit SoundSystem(const AudioEngine::Options& options = {});
    ~SoundSystem() override;

    // The one installed in the current runtime, or nullptr.
    static SoundSystem* Current();

    AudioEngine& Engine() { return *engine_; }

    void OnFrameEnd() override { EndFrame(Time::RealDelta()); }
    void OnPause(bool paused) override;
    void OnQuit() override;

    // Syncs voices with their sources and the listener, then ticks the engine.
    void EndFrame(float realSeconds);

    // The sources' side.
    // A main play replaces the source's main voice; a one-shot keeps volumeScale
    // on top of the source's volume for as long as it plays.
    VoiceId PlayFor(AudioSource& source, const AudioClip& clip, bool main, float volumeScale, double startTime);
    void StopFor(AudioSource& source, bool mainOnly);
    void PauseFor(AudioSource& source, bool paused);
    VoiceId MainVoice(const AudioSource& source) const;
    bool AnyPlaying(const AudioSource& source) const;

    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

private:
    struct Shot {
        VoiceId voice;
        float scale = 1;
    };
    struct Entry {
        const AudioSource* key;  // identity only; read through `source`
        Ref<AudioSource> source;
        VoiceId main;
        std::vector<Shot> oneShots;
    };
    void StopAll(Entry& entry);
    Entry* Find(const AudioSource& source);
    const Entry* Find(const AudioSource& source) const;
    Entry& Get(AudioSource& source);
    void SyncListener();

    std::unique_ptr<AudioEngine> engine_;
    std::vector<Entry> entries_;
    std::vector<Ref<AudioListener>> listeners_;
};

}  // namespace clackrun
