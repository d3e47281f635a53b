/*
 * Maps each mixer group to its names and keeps its switch and volume in the preference store.
 * Setters store first and then raise an event that carries only the group, so a listener reads the
 * new value back through the getters. Per-group defaults live in memory and are filled on first
 * use.
 */
#include "JVAudioSettings.h"

#include <cmath>

#include "engine/storage/PreferenceStore.h"
#include "library/core/PlayerPrefsExtension.h"

namespace clackrun {

std::string AudioUltilities::GetMixerGroupName(AudioMixerGroupType type) {
    switch (type) {
        case AudioMixerGroupType::Master:
            return AudioGroupName::MASTER;
        case AudioMixerGroupType::BgMusic:
            return AudioGroupName::BG_MUSIC;
        default:
            return AudioGroupName::SFX;
    }
}

std::string AudioUltilities::GetVolumnParamName(AudioMixerGroupType type) {
    switch (type) {
        case AudioMixerGroupType::Master:
            return AudioVolumnParamName::MASTER;
        case AudioMixerGroupType::BgMusic:
            return AudioVolumnParamName::BG_MUSIC;
        default:
            return AudioVolumnParamName::SFX;
    }
}

// The added 0.000001 keeps the logarithm finite at 0, where log10 gives -6 and the result is -120;
// 0.5 comes out near -6 dB.
float AudioUltilities::GetDbValue(float value) {
    return 20.0f * std::log10(value + 0.000001f);
}

// These strings end the stored keys, so changing one would lose touch with values already saved.
// The mixer's own group name differs in case: "Sfx" there, "SFX" here.
std::string JVAudioSettings::MemberName(AudioMixerGroupType type) {
    switch (type) {
        case AudioMixerGroupType::Master:
            return "Master";
        case AudioMixerGroupType::BgMusic:
            return "BgMusic";
        default:
            return "SFX";
    }
}

bool JVAudioSettings::IsOn(AudioMixerGroupType type) {
    return PlayerPrefsExtension::GetBool(PlayerPrefsKeys::IS_AUDIO_ON + MemberName(type), true);
}

void JVAudioSettings::SetOn(AudioMixerGroupType type, bool value) {
    PlayerPrefsExtension::SetBool(PlayerPrefsKeys::IS_AUDIO_ON + MemberName(type), value);
    OnChangeAudioState.Raise(type);
}

void JVAudioSettings::Toggle(AudioMixerGroupType type) {
    SetOn(type, !IsOn(type));
}

void JVAudioSettings::SetVolumn(AudioMixerGroupType type, float value) {
    PreferenceStore::Current().SetFloat(PlayerPrefsKeys::AUDIO_VOLUMN + MemberName(type), value);
    OnChangeAudioVolumn.Raise(type);
}

float JVAudioSettings::GetVolumn(AudioMixerGroupType type) {
    // The stored number is not touched while the group is off, so switching it on again brings the
    // old volume back.
    if (!IsOn(type)) return 0;
    return PreferenceStore::Current().GetFloat(PlayerPrefsKeys::AUDIO_VOLUMN + MemberName(type), GetDefault(type));
}

void JVAudioSettings::InitDefault() {
    // A filled list is left alone, so defaults set earlier survive later calls.
    if (!defaultVolums.empty()) return;
    defaultVolums.assign(3, 1.0f);
}

float JVAudioSettings::GetDefault(AudioMixerGroupType type) {
    InitDefault();
    size_t index = static_cast<size_t>(type);
    return index < defaultVolums.size() ? defaultVolums[index] : 1.0f;
}

void JVAudioSettings::SetDefault(AudioMixerGroupType type, float value) {
    // Without this fill the list could still be empty, and the bound check below would drop the
    // value.
    InitDefault();
    size_t index = static_cast<size_t>(type);
    if (index < defaultVolums.size()) defaultVolums[index] = value;
}

}  // namespace clackrun
