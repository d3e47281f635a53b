#pragma once
// The library's audio switches and volumes, one pair per mixer group, kept in
// the preference store under "is_audio_on_" and "audio_volumn_" + the group's
// member name. The events tell the audio manager which group changed.
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace clackrun {

enum class AudioMixerGroupType { Master = 0, BgMusic = 1, SFX = 2 };

// Group names in the mixer asset.
struct AudioGroupName {
    static constexpr const char* MASTER = "Master";
    static constexpr const char* BG_MUSIC = "BgMusic";
    static constexpr const char* SFX = "Sfx";
};

// Exposed volume parameters of the mixer asset, in dB.
struct AudioVolumnParamName {
    static constexpr const char* MASTER = "MasterVolume";
    static constexpr const char* SFX = "SfxVolume";
    static constexpr const char* BG_MUSIC = "BgMusicVolume";
};

class AudioUltilities {
public:
    static std::string GetMixerGroupName(AudioMixerGroupType type);
    // Types past SFX read as SFX.
    static std::string GetVolumnParamName(AudioMixerGroupType type);
    // 0..1 to dB: 1 is about 0 dB, 0 is about -120 dB.
    static float GetDbValue(float value);
};

class JVAudioSettings {
public:
    // Stored switch; on when nothing is stored.
    static bool IsOn(AudioMixerGroupType type);
    static void SetOn(AudioMixerGroupType type, bool value);
    static void Toggle(AudioMixerGroupType type);
    static void SetVolumn(AudioMixerGroupType type, float value);
    // 0 while the group is off, else the stored volume, else the group's default.
    static float GetVolumn(AudioMixerGroupType type);

    // Fills the defaults with 1 for each group, once.
    static void InitDefault();
    static float GetDefault(AudioMixerGroupType type);
    static void SetDefault(AudioMixerGroupType type, float value);

    // The member name that ends the group's keys ("Master", "BgMusic", "SFX").
    static std::string MemberName(AudioMixerGroupType type);

    static inline std::vector<float> defaultVolums;  // one per group, for the process
    static inline Event<AudioMixerGroupType> OnChangeAudioState;
    static inline Event<AudioMixerGroupType> OnChangeAudioVolumn;
};

}  // namespace clackrun
