/*
 * Keeps each setting in the preference store under its own key and reads it back from there on
 * every call, so no copy is held in memory. Setters pass through WriteBool or WriteFloat, which
 * store, flush and then raise events. Getters pass through ReadBool or ReadUnit, which supply the
 * defaults and, for the volumes and the sensitivity, the 0..1 range. Volume setters also move the
 * matching toggles, while toggle setters leave the stored volumes alone.
 */
#include "DataManager.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/storage/PreferenceStore.h"

namespace clackrun {

namespace {

// Booleans are stored as 1 and 0; anything else reads as off.
bool ReadBool(const char* key, bool fallback) {
    PreferenceStore& store = PreferenceStore::Current();
    // A key that was never written gives the caller's default; read as 0 instead, the toggles that
    // default to on would start off.
    if (!store.HasKey(key)) return fallback;
    return store.GetInt(key, 0) == 1;
}

float Unit(float value) {
    return std::isnan(value) ? 0.0f : Math::Clamp01(value);
}

float ReadUnit(const char* key, float fallback) {
    return Unit(PreferenceStore::Current().GetFloat(key, fallback));
}

}  // namespace

void DataManager::Describe(Type<DataManager>& type) {
    type.Base<Component>()
        .Action("RaiseAllEvents", &DataManager::RaiseAllEvents)
        .Action("ResetSettingsToDefault", &DataManager::ResetSettingsToDefault);
}

void DataManager::WriteBool(const char* key, bool value, const Event<bool>& changed) {
    PreferenceStore& store = PreferenceStore::Current();
    store.SetInt(key, value ? 1 : 0);
    // The value is stored before the events go out, so a listener that reads the setting back gets
    // the new one.
    store.Flush();
    changed.Raise(value);
    OnChangeAnySetting.Raise();
}

// Returns the clamped value, so the volume setters judge what was stored, not what was passed: 3
// is stored, raised and returned as 1.
float DataManager::WriteFloat(const char* key, float value, const Event<float>& changed) {
    value = Unit(value);
    PreferenceStore& store = PreferenceStore::Current();
    store.SetFloat(key, value);
    store.Flush();
    changed.Raise(value);
    OnChangeAnySetting.Raise();
    return value;
}

bool DataManager::KeyboardSoundEnabled() const {
    return ReadBool(DataKeys::KeyboardSoundEnabled, true);
}
void DataManager::SetKeyboardSoundEnabled(bool value) {
    WriteBool(DataKeys::KeyboardSoundEnabled, value, OnChangeKeyboardSound);
}

bool DataManager::SoundEnabled() const {
    return ReadBool(DataKeys::SoundEnabled, true);
}
void DataManager::SetSoundEnabled(bool value) {
    WriteBool(DataKeys::SoundEnabled, value, OnChangeSound);
}

bool DataManager::MusicEnabled() const {
    return ReadBool(DataKeys::MusicEnabled, true);
}
void DataManager::SetMusicEnabled(bool value) {
    WriteBool(DataKeys::MusicEnabled, value, OnChangeMusic);
}

bool DataManager::VibrationEnabled() const {
    return ReadBool(DataKeys::VibrationEnabled, true);
}
void DataManager::SetVibrationEnabled(bool value) {
    WriteBool(DataKeys::VibrationEnabled, value, OnChangeVibration);
}

float DataManager::MusicVolume() const {
    // The toggle matters only while no volume is stored; a stored 0.7 still reads 0.7 with music
    // off.
    return ReadUnit(DataKeys::MusicVolume, MusicEnabled() ? 1.0f : 0.0f);
}
void DataManager::SetMusicVolume(float value) {
    bool audible = WriteFloat(DataKeys::MusicVolume, value, OnChangeMusicVolume) > kAudibleVolume;
    if (audible != MusicEnabled()) SetMusicEnabled(audible);
}

float DataManager::SoundVolume() const {
    return ReadUnit(DataKeys::SoundVolume, SoundEnabled() ? 1.0f : 0.0f);
}
void DataManager::SetSoundVolume(float value) {
    bool audible = WriteFloat(DataKeys::SoundVolume, value, OnChangeSoundVolume) > kAudibleVolume;
    if (audible != SoundEnabled()) SetSoundEnabled(audible);
    // Compared apart from the sound toggle, since the player can set the two differently.
    if (audible != KeyboardSoundEnabled()) SetKeyboardSoundEnabled(audible);
}

float DataManager::SensitivitySetting() const {
    return ReadUnit(DataKeys::SensitivitySetting, 0.5f);
}
void DataManager::SetSensitivitySetting(float value) {
    WriteFloat(DataKeys::SensitivitySetting, value, OnChangeSensitivity);
}

void DataManager::RaiseAllEvents() {
    OnChangeKeyboardSound.Raise(KeyboardSoundEnabled());
    OnChangeSound.Raise(SoundEnabled());
    OnChangeMusic.Raise(MusicEnabled());
    OnChangeVibration.Raise(VibrationEnabled());
    OnChangeMusicVolume.Raise(MusicVolume());
    OnChangeSoundVolume.Raise(SoundVolume());
    OnChangeSensitivity.Raise(SensitivitySetting());
    OnChangeAnySetting.Raise();
}

void DataManager::ResetSettingsToDefault() {
    SetKeyboardSoundEnabled(true);
    SetSoundEnabled(true);
    SetMusicEnabled(true);
    SetVibrationEnabled(true);
    // The toggles are already on here and 1 is audible, so the volume setters do not write them
    // again.
    SetMusicVolume(1);
    SetSoundVolume(1);
    SetSensitivitySetting(0.5f);
}

}  // namespace clackrun
