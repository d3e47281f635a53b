/*
 * Small components that turn scene events into calls on the audio system. The emitters share one
 * helper, which reports an unassigned cue under the name of its component, while the music starter
 * calls the music methods directly. The button component holds a click listener for as long as it
 * is enabled. When there is no audio system, requests are dropped without a log.
 */
#include "AudioCueEmitter.h"

#include "app/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace clackrun {

namespace {

void PlayCue(AudioCue cue, const char* owner) {
    if (cue == AudioCue::None) {
        Log::Error("[{}] Audio cue is not assigned.", owner);
        return;
    }
    if (AudioSystem* audio = AudioSystem::Ins()) audio->Play(cue);
}

}  // namespace

void AudioCueEmitter::Describe(Type<AudioCueEmitter>& type) {
    type.Base<Component>().Field("cue", &AudioCueEmitter::cue).Action("Play", &AudioCueEmitter::Play);
}

void AudioCueEmitter::Play() {
    PlayCue(cue, "AudioCueEmitter");
}

void SfxEmitter::Describe(Type<SfxEmitter>& type) {
    type.Base<Component>()
        .Field("cue", &SfxEmitter::cue)
        .Field("playOnEnable", &SfxEmitter::playOnEnable)
        .Action("Play", &SfxEmitter::Play);
}

void SfxEmitter::OnEnable() {
    if (playOnEnable) Play();
}

void SfxEmitter::Play() {
    PlayCue(cue, "SfxEmitter");
}

void MusicStarter::Describe(Type<MusicStarter>& type) {
    type.Base<Component>()
        .Field("musicCue", &MusicStarter::musicCue)
        .Field("playOnEnable", &MusicStarter::playOnEnable)
        .Field("restartIfSame", &MusicStarter::restartIfSame)
        .Action("Play", &MusicStarter::Play)
        .Action("Stop", &MusicStarter::Stop);
}

void MusicStarter::OnEnable() {
    if (playOnEnable) Play();
}

void MusicStarter::Play() {
    // No check for None is needed here: PlayMusic drops that cue silently.
    if (AudioSystem* audio = AudioSystem::Ins()) audio->PlayMusic(musicCue, restartIfSame);
}

void MusicStarter::Stop() {
    if (AudioSystem* audio = AudioSystem::Ins()) audio->StopMusic();
}

void UIButtonAudio::Describe(Type<UIButtonAudio>& type) {
    type.Base<Component>().Field("button", &UIButtonAudio::button);
}

void UIButtonAudio::OnCreate() {
    // A button assigned beforehand is kept; the search on the own object only fills an empty
    // reference.
    if (!button) button = Ref<Button>(GetComponent<Button>());
    if (!button) {
        Log::Error("[UIButtonAudio] Button component is missing.");
        SetEnabled(false);
    }
}

void UIButtonAudio::OnEnable() {
    if (Button* b = button.Get()) {
        // The id is kept so that OnDisable removes this listener and leaves others on the button
        // alone.
        listener_ = b->onClick.AddListener(*this, [] {
            if (AudioSystem* audio = AudioSystem::Ins()) audio->Play(AudioCue::UiClick);
        });
    }
}

void UIButtonAudio::OnDisable() {
    if (Button* b = button.Get()) b->onClick.RemoveListener(listener_);
    listener_ = 0;
}

}  // namespace clackrun
