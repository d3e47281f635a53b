/*
 * Keeps one entry per sounding source, with its main voice and its one-shots, and passes requests
 * on to the AudioEngine. PlayFor creates the entry, and EndFrame drops it once its voices are over
 * or its source has died. EndFrame also copies each live source's settings and the last listener's
 * placement to the engine, so it must run every frame for moving objects to be heard in place.
 * Voice ids kept here are the link between a source and the engine.
 */
#include "SoundSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

SoundSystem::SoundSystem(const AudioEngine::Options& options) : engine_(std::make_unique<AudioEngine>(options)) {}

SoundSystem::~SoundSystem() = default;

SoundSystem* SoundSystem::Current() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->GetSystem<SoundSystem>() : nullptr;
}

void SoundSystem::OnPause(bool paused) {
    if (paused) {
        engine_->PauseAll();
    } else {
        engine_->ResumeAll();
    }
}

void SoundSystem::OnQuit() {
    for (Entry& e : entries_) StopAll(e);
    entries_.clear();
}

void SoundSystem::StopAll(Entry& e) {
    engine_->Stop(e.main);
    e.main = {};
    for (const Shot& shot : e.oneShots) engine_->Stop(shot.voice);
    e.oneShots.clear();
}

SoundSystem::Entry* SoundSystem::Find(const AudioSource& source) {
    // The address alone is not enough: a new source may be created where a dead one was, so an
    // entry counts only while its own source lives.
    for (Entry& e : entries_)
        if (e.key == &source && e.source) return &e;
    return nullptr;
}

const SoundSystem::Entry* SoundSystem::Find(const AudioSource& source) const {
    return const_cast<SoundSystem*>(this)->Find(source);
}

// The reference is good only until entries_ next changes.
SoundSystem::Entry& SoundSystem::Get(AudioSource& source) {
    if (Entry* e = Find(source)) return *e;
    entries_.push_back({&source, Ref<AudioSource>(source), {}, {}});
    return entries_.back();
}

VoiceId SoundSystem::PlayFor(AudioSource& source, const AudioClip& clip, bool main, float volumeScale,
                             double startTime) {
    Entry& e = Get(source);
    VoiceSettings settings = source.Settings();
    if (main) {
        // The old voice goes before the new one is tried, so a failed Play leaves the source with
        // no main voice.
        engine_->Stop(e.main);
        e.main = {};
    } else {
        settings.volume *= volumeScale;
        // A looping one-shot would not end by itself, and its entry would stay.
        settings.loop = false;
    }
    VoiceId voice = engine_->Play(clip, settings, startTime);
    if (!voice) return voice;
    if (main) {
        e.main = voice;
    } else {
        e.oneShots.push_back({voice, volumeScale});
    }
    return voice;
}

void SoundSystem::StopFor(AudioSource& source, bool mainOnly) {
    Entry* e = Find(source);
    if (!e) return;
    if (!mainOnly) return StopAll(*e);
    engine_->Stop(e->main);
    e->main = {};
}

void SoundSystem::PauseFor(AudioSource& source, bool paused) {
    Entry* e = Find(source);
    if (!e) return;
    auto apply = [&](VoiceId v) { paused ? engine_->Pause(v) : engine_->Resume(v); };
    apply(e->main);
    for (const Shot& shot : e->oneShots) apply(shot.voice);
}

VoiceId SoundSystem::MainVoice(const AudioSource& source) const {
    const Entry* e = Find(source);
    return e ? e->main : VoiceId{};
}

bool SoundSystem::AnyPlaying(const AudioSource& source) const {
    const Entry* e = Find(source);
    if (!e) return false;
    if (engine_->IsPlaying(e->main)) return true;
    return std::any_of(e->oneShots.begin(), e->oneShots.end(),
                       [&](const Shot& shot) { return engine_->IsPlaying(shot.voice); });
}

void SoundSystem::AddListener(AudioListener& listener) {
    // Removing first avoids a duplicate and puts a re-enabled listener last, where SyncListener
    // looks.
    RemoveListener(listener);
    listeners_.emplace_back(listener);
}

void SoundSystem::RemoveListener(AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.Get() == &listener; });
}

void SoundSystem::SyncListener() {
    std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
    if (listeners_.empty()) {
        engine_->SetListener({0, 0, 0}, {1, 0, 0, 0});
        return;
    }
    const Transform& t = listeners_.back()->GetTransform();
    engine_->SetListener(t.Position(), t.Rotation());
}

void SoundSystem::EndFrame(float realSeconds) {
    SyncListener();
    // A source that died without being disabled leaves its voices here.
    for (Entry& e : entries_)
        if (!e.source) StopAll(e);
    engine_->Tick(realSeconds);
    // A paused voice does not read as playing; without the second test a pause would drop its id,
    // and UnPause would have nothing to resume.
    auto over = [&](VoiceId v) { return !engine_->IsPlaying(v) && !engine_->IsPaused(v); };
    for (Entry& e : entries_) {
        if (!e.source) continue;
        if (over(e.main)) e.main = {};
        std::erase_if(e.oneShots, [&](const Shot& shot) { return over(shot.voice); });
        VoiceSettings settings = e.source->Settings();
        engine_->Update(e.main, settings);
        settings.loop = false;
        // Kept aside because settings.volume is overwritten for each shot: volume 0.5 with two
        // shots at scale 0.5 gives 0.25 twice, not 0.25 and then 0.125.
        const float volume = settings.volume;
        for (const Shot& shot : e.oneShots) {
            settings.volume = volume * shot.scale;
            engine_->Update(shot.voice, settings);
        }
    }
    // Entries of dead sources can go now, as their voices were stopped before the tick.
    std::erase_if(entries_, [](const Entry& e) { return !e.source || (!e.main && e.oneShots.empty()); });
}

}  // namespace clackrun
