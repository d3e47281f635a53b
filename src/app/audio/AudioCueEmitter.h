#pragma once
// Scene components that play a cue through AudioSystem: on request, when enabled,
// or on every click of the button on their own object.
#include "app/audio/AudioCatalog.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace clackrun {

class AudioCueEmitter : public Component {
public:
    static void Describe(Type<AudioCueEmitter>& type);
    void Play();

    AudioCue cue = AudioCue::None;
};

class SfxEmitter final : public Component {
public:
    static void Describe(Type<SfxEmitter>& type);
    void OnEnable() override;
    void Play();

    AudioCue cue = AudioCue::None;
    bool playOnEnable = false;
};

class MusicStarter final : public Component {
public:
    static void Describe(Type<MusicStarter>& type);
    void OnEnable() override;
    void Play();
    void Stop();

    AudioCue musicCue = AudioCue::BackgroundMusic;
    bool playOnEnable = true;
    bool restartIfSame = false;
};

class UIButtonAudio final : public Component {
public:
    static void Describe(Type<UIButtonAudio>& type);
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Button> button;  // found on its own object

private:
    uint64_t listener_ = 0;
};

}  // namespace clackrun
