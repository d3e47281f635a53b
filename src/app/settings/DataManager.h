#pragma once
// The player's settings: sound, music, key-press sounds, vibration, two volumes
// and a sensitivity, one preference key each, apart from the save document.
// Every setter writes its key, flushes the store at once, raises its own static
// event and then OnChangeAnySetting, even when the value did not change. The
// events are static so listeners need no instance; values are read through it.
#include "engine/core/Event.h"
#include "library/core/Singleton.h"

namespace clackrun {

// Preference keys of the settings.
struct DataKeys {
    static constexpr const char* KeyboardSoundEnabled = "qzl_keyboard_sound_enabled";
    static constexpr const char* SoundEnabled = "qzl_sound_enabled";
    static constexpr const char* MusicEnabled = "qzl_music_enabled";
    static constexpr const char* VibrationEnabled = "qzl_vibration_enabled";
    static constexpr const char* MusicVolume = "qzl_music_volume";
    static constexpr const char* SoundVolume = "qzl_sound_volume";
    static constexpr const char* SensitivitySetting = "qzl_sensitivity_setting";
};

class DataManager final : public Singleton<DataManager> {
public:
    static void Describe(Type<DataManager>& type);

    // A volume at or below this counts as switched off.
    static constexpr float kAudibleVolume = 0.001f;

    // Toggles, default on.
    bool KeyboardSoundEnabled() const;
    void SetKeyboardSoundEnabled(bool value);
    bool SoundEnabled() const;
    void SetSoundEnabled(bool value);
    bool MusicEnabled() const;
    void SetMusicEnabled(bool value);
    bool VibrationEnabled() const;
    void SetVibrationEnabled(bool value);

    // 0..1; when never set, 1 if the matching toggle is on, else 0. Setting one
    // also switches its toggles to match (the sound volume drives key sounds too).
    float MusicVolume() const;
    void SetMusicVolume(float value);
    float SoundVolume() const;
    void SetSoundVolume(float value);
    // 0..1, default 0.5.
    float SensitivitySetting() const;
    void SetSensitivitySetting(float value);

    // Every event with the current value, then OnChangeAnySetting.
    void RaiseAllEvents();
    void ResetSettingsToDefault();

    static inline Event<bool> OnChangeKeyboardSound;
    static inline Event<bool> OnChangeSound;
    static inline Event<bool> OnChangeMusic;
    static inline Event<bool> OnChangeVibration;
    static inline Event<float> OnChangeMusicVolume;
    static inline Event<float> OnChangeSoundVolume;
    static inline Event<float> OnChangeSensitivity;
    static inline Event<> OnChangeAnySetting;

private:
    static void WriteBool(const char* key, bool value, const Event<bool>& changed);
    static float WriteFloat(const char* key, float value, const Event<float>& changed);
};

}  // namespace clackrun
