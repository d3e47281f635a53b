#pragma once
// The library's own sound player: one-shot effects, placed 3D effects and one
// looping music track, played through a pool of AudioItems routed into the
// Master, BgMusic and Sfx groups of a mixer. Group volumes follow
// JVAudioSettings. Only library widgets play through it; the game's own sounds
// go through its audio cue service.
//
// Players are made on demand and never destroyed: an idle one waits
// deactivated under the manager, and the music player is kept once made.
#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "library/audio/AudioItem.h"
#include "library/audio/JVAudioSettings.h"
#include "library/core/Singleton.h"

namespace clackrun {

class SoundPlayer;

class AudioManager final : public Singleton<AudioManager> {
public:
    static void Describe(Type<AudioManager>& type);

    void OnFirstFrame() override;
    void OnDestroy() override;

    void PlaySFX(Ref<AudioClip> clip);
    void PlaySFX(const std::vector<Ref<AudioClip>>& clips);
    void Play3DSFX(Ref<AudioClip> clip, Vec3 position, float maxDistance, AudioRolloff mode);
    // A player routed to the group, playing; null without a clip.
    AudioItem* PlaySound(Ref<AudioClip> clip, AudioMixerGroupType mixerType, bool isLoop);
    // Rate-limited by the clip's own SoundPlayer; timeDelay is its spacing from the next call on.
    void PlayDelaySFX(Ref<AudioClip> clip, float timeDelay);
    void PlayButtonClickSFX() { PlaySFX(buttonClickAudio); }

    void ChangeBGMusic(Ref<AudioClip> clip, bool overrideClip = false);
    void PauseBGMusic();
    void UnPauseBGMusic();
    void ReplayBGMusic();

    AudioItem& GetAudioItem(AudioMixerGroupType mixerType);
    void RecycleAudioItem(AudioItem& item);

    void SetMixerVolume(AudioMixerGroupType mixerType, float value);
    void SetMixerVolume(std::string_view parameter, float value);
    void ResetMixerVolumn(AudioMixerGroupType type);
    AudioMixerGroup* GetMixerGroup(AudioMixerGroupType mixerType);

    size_t IdleCount() const { return UnuseAudioItems.size(); }

    Ref<AudioMixer> mainMixer;  // with groups Master, BgMusic, Sfx and their volume parameters
    Ref<AudioItem> audioItemTemplate;
    float defaultBGMusicVolume = 1;  // 0..1, before the player sets any
    float defaultSfxVolume = 1;
    Ref<AudioClip> buttonClickAudio;

    uint64_t playingBGMusicID = 0;  // identity of the clip last started as music
    Ref<AudioItem> bgAudioItem;
    std::deque<Ref<AudioItem>> UnuseAudioItems;

private:
    std::unordered_map<uint64_t, std::unique_ptr<SoundPlayer>> soundPlayers;
    Event<AudioMixerGroupType>::Id stateListener = 0;
    Event<AudioMixerGroupType>::Id volumnListener = 0;
};

// Keeps repeated plays of one clip apart by at least delayTime real seconds.
class SoundPlayer {
public:
    explicit SoundPlayer(float delayTime) : delayTime(delayTime) {}
    SoundPlayer& PlaySound(Ref<AudioClip> clip);
    SoundPlayer& SetTimeDelay(float time) {
        delayTime = time;
        return *this;
    }

    float lastTimePlaySound = 0;  // real seconds
    float delayTime = 0;
};

class AudioExtension {
public:
    // Hands every player back to the manager, then empties the list.
    static void Recyle(std::vector<Ref<AudioItem>>& items);
};

}  // namespace clackrun
