/*
 * Hands out pooled audio players, runs the background music and keeps the mixer's volumes in step
 * with the settings. A sound takes a player from the front of UnuseAudioItems, or makes one, and
 * RecycleAudioItem puts it at the back. The sound effect methods recycle their player through its
 * completion callback, while PlaySound leaves that to its caller. Music keeps one player for
 * itself across clips.
 */
#include "AudioManager.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void AudioManager::Describe(Type<AudioManager>& type) {
    type.Base<Component>()
        .Field("mainMixer", &AudioManager::mainMixer)
        .Field("audioItemTemplate", &AudioManager::audioItemTemplate)
        .Field("defaultBGMusicVolume", &AudioManager::defaultBGMusicVolume)
        .Field("defaultSfxVolume", &AudioManager::defaultSfxVolume)
        .Field("buttonClickAudio", &AudioManager::buttonClickAudio);
}

void AudioManager::OnFirstFrame() {
    // Removing the old listeners first keeps a repeated call from registering them twice. The
    // defaults are set before the mixer is filled, so the volumes read below already take them
    // into account.
    JVAudioSettings::OnChangeAudioState.Remove(stateListener);
    JVAudioSettings::OnChangeAudioVolumn.Remove(volumnListener);
    stateListener = JVAudioSettings::OnChangeAudioState.Add(*this, &AudioManager::ResetMixerVolumn);
    volumnListener = JVAudioSettings::OnChangeAudioVolumn.Add(*this, &AudioManager::ResetMixerVolumn);
    JVAudioSettings::SetDefault(AudioMixerGroupType::BgMusic, defaultBGMusicVolume);
    JVAudioSettings::SetDefault(AudioMixerGroupType::SFX, defaultSfxVolume);
    ResetMixerVolumn(AudioMixerGroupType::Master);
    ResetMixerVolumn(AudioMixerGroupType::BgMusic);
    ResetMixerVolumn(AudioMixerGroupType::SFX);
}

void AudioManager::OnDestroy() {
    // The listeners are bound to this object, so they have to go before it does.
    JVAudioSettings::OnChangeAudioState.Remove(stateListener);
    JVAudioSettings::OnChangeAudioVolumn.Remove(volumnListener);
    stateListener = volumnListener = 0;
    Singleton<AudioManager>::OnDestroy();
}

void AudioManager::PlaySFX(Ref<AudioClip> clip) {
    if (!clip) return;
    AudioItem& item = GetAudioItem(AudioMixerGroupType::SFX);
    item.PlaySoundOnce(clip);
    Ref<AudioItem> ref(item);
    // Setting the callback after the play has started is in time, because the countdown lasts at
    // least 0.1 seconds. The Ref covers a player destroyed before its sound has ended.
    item.OnCompleted([this, ref] {
        if (AudioItem* played = ref.Get()) RecycleAudioItem(*played);
    });
}

void AudioManager::PlaySFX(const std::vector<Ref<AudioClip>>& clips) {
    for (const Ref<AudioClip>& clip : clips) PlaySFX(clip);
}

void AudioManager::Play3DSFX(Ref<AudioClip> clip, Vec3 position, float maxDistance, AudioRolloff mode) {
    if (!clip) return;
    AudioItem& item = GetAudioItem(AudioMixerGroupType::SFX);
    item.GetTransform().SetPosition(position);
    item.Set3DSound(mode, 0, maxDistance);
    item.PlaySoundOnce(clip);
    Ref<AudioItem> ref(item);
    item.OnCompleted([this, ref] {
        if (AudioItem* played = ref.Get()) {
            // Recycling does not touch the spatial blend, so without this the next plain sound on
            // this player would still be positional.
            played->SetNormalSound();
            RecycleAudioItem(*played);
        }
    });
}

AudioItem* AudioManager::PlaySound(Ref<AudioClip> clip, AudioMixerGroupType mixerType, bool isLoop) {
    if (!clip) return nullptr;
    AudioItem& item = GetAudioItem(mixerType);
    if (isLoop) {
        item.PlaySoundLoop(clip);
    } else {
        item.PlaySoundOnce(clip);
    }
    // No completion callback is set here, even for a one-shot, so the player stays out of the pool
    // until the caller recycles it.
    return &item;
}

void AudioManager::PlayDelaySFX(Ref<AudioClip> clip, float timeDelay) {
    if (!clip) return;
    // Each clip has its own SoundPlayer, so limiting one clip does not hold back another. Calls
    // that come too soon are dropped, not queued. SetTimeDelay runs after PlaySound, so this call
    // is still checked against the earlier gap.
    std::unique_ptr<SoundPlayer>& player = soundPlayers[clip->InstanceId()];
    if (!player) player = std::make_unique<SoundPlayer>(0.1f);
    player->PlaySound(clip).SetTimeDelay(timeDelay);
}

void AudioManager::ChangeBGMusic(Ref<AudioClip> clip, bool overrideClip) {
    if (!clip) return;
    // Asking for the clip that is already chosen leaves it playing from where it is; overrideClip
    // forces it to start again.
    if (clip->InstanceId() == playingBGMusicID && !overrideClip) return;
    playingBGMusicID = clip->InstanceId();
    if (!bgAudioItem) {
        AudioItem& item = GetAudioItem(AudioMixerGroupType::BgMusic);
        bgAudioItem = Ref<AudioItem>(item);
    }
    bgAudioItem->SetNormalSound();
    bgAudioItem->PlaySoundLoop(clip);
}

void AudioManager::PauseBGMusic() {
    if (bgAudioItem) bgAudioItem->PauseImmedietely();
}

void AudioManager::UnPauseBGMusic() {
    if (bgAudioItem) bgAudioItem->UnpauseImmedietely();
}

void AudioManager::ReplayBGMusic() {
    if (!bgAudioItem) return;
    // A pause sets the volume to 0, so it has to be undone before Play or the music would restart
    // in silence.
    bgAudioItem->UnpauseImmedietely();
    bgAudioItem->Play();
}

AudioItem& AudioManager::GetAudioItem(AudioMixerGroupType mixerType) {
    AudioItem* item = nullptr;
    // A player destroyed while idle leaves an empty Ref in the queue; such entries are dropped
    // until a live one turns up.
    while (!item && !UnuseAudioItems.empty()) {
        item = UnuseAudioItems.front().Get();
        UnuseAudioItems.pop_front();
    }
    if (!item) {
        SceneObject* made = nullptr;
        if (audioItemTemplate) {
            made = &SceneObject::Instantiate(audioItemTemplate->Owner(), &GetTransform());
        } else {
            // A plain player when no template is given.
            made = &SceneObject::Create("AudioItem", &GetTransform());
            // Players are activated again at each reuse, and a source that plays on enable would
            // then start its old clip.
            made->AddComponent<AudioSource>().playOnEnable = false;
        }
        item = made->GetComponent<AudioItem>();
        if (!item) item = &made->AddComponent<AudioItem>();
    }
    // A reused player may come from another group, so the group is set every time.
    item->SetMixer(Ref<AudioMixerGroup>(GetMixerGroup(mixerType)));
    return *item;
}

void AudioManager::RecycleAudioItem(AudioItem& item) {
    // A second recycle of the same player is ignored. Queued twice, it would be handed to two
    // sounds at once, and the later one would cut off the earlier.
    for (const Ref<AudioItem>& idle : UnuseAudioItems) {
        if (idle.Get() == &item) return;
    }
    UnuseAudioItems.emplace_back(item);
    // Clears the paused flag and restores full volume, so the next user does not inherit the
    // pause.
    if (item.IsPaused()) item.UnpauseImmedietely();
    item.GetTransform().SetParent(&GetTransform());
    item.Owner().SetActive(false);
}

void AudioManager::SetMixerVolume(AudioMixerGroupType mixerType, float value) {
    SetMixerVolume(AudioUltilities::GetVolumnParamName(mixerType), value);
}

void AudioManager::SetMixerVolume(std::string_view parameter, float value) {
    if (mainMixer) mainMixer->SetFloat(parameter, AudioUltilities::GetDbValue(value));
}

void AudioManager::ResetMixerVolumn(AudioMixerGroupType type) {
    SetMixerVolume(type, JVAudioSettings::GetVolumn(type));
}

AudioMixerGroup* AudioManager::GetMixerGroup(AudioMixerGroupType mixerType) {
    if (!mainMixer) return nullptr;
    return mainMixer->FindGroup(AudioUltilities::GetMixerGroupName(mixerType));
}

SoundPlayer& SoundPlayer::PlaySound(Ref<AudioClip> clip) {
    float now = static_cast<float>(Time::RealTime());
    // With a gap of 0.1 and the last play at 5.0, a call at 5.05 is dropped and one at 5.2 plays.
    // A dropped call leaves the recorded time alone, so a steady stream of calls still sounds
    // about once per gap.
    if (now > lastTimePlaySound + delayTime) {
        if (AudioManager* manager = AudioManager::Ins()) manager->PlaySFX(clip);
        lastTimePlaySound = now;
    }
    return *this;
}

void AudioExtension::Recyle(std::vector<Ref<AudioItem>>& items) {
    for (Ref<AudioItem>& item : items) {
        if (AudioItem* it = item.Get()) it->Recyle();
    }
    // The players may soon be given to other sounds, so the caller's list must not keep hold of
    // them.
    items.clear();
}

}  // namespace clackrun
