/*
 * Plays the equipped keyboard sound for key steps and hands out random letter materials. Set-up
 * clamps the settings and builds the materials; the first frame binds the save system, subscribes
 * to its changes and looks up the clip. After that a save change only raises a flag, and the next
 * PlayTyping does the lookup before it plays. The clip is cached between lookups, and a null clip
 * means silence.
 */
#include "keycap/spawner/KeyboardSoundPlayer.h"

#include <algorithm>

#include "app/audio/AudioSystem.h"
#include "app/save/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

namespace clackrun {
namespace {
// Whether a keycap has reported a missing sound player since the last one was
// made: a floor full of keys logs it once rather than once a key.
bool reportedMissing = false;
}  // namespace

void KeyboardSoundPlayer::Describe(Type<KeyboardSoundPlayer>& type) {
    type.Base<Component>()
        .Field("soundDatabase", &KeyboardSoundPlayer::soundDatabase)
        .Field("soundVolume", &KeyboardSoundPlayer::soundVolume)
        .Field("soundIntervalRange", &KeyboardSoundPlayer::soundIntervalRange)
        .Field("baseLetterMat", &KeyboardSoundPlayer::baseLetterMat)
        .Field("letterMats", &KeyboardSoundPlayer::letterMats)
        .Field("saveSystem", &KeyboardSoundPlayer::saveSystem)
        .Field("equippedSoundClip", &KeyboardSoundPlayer::equippedSoundClip)
        .Field("nextSoundTime", &KeyboardSoundPlayer::nextSoundTime);
}

void KeyboardSoundPlayer::SetUp() {
    reportedMissing = false;
    NormalizeSettings();
    BuildLetterMaterials();
}

void KeyboardSoundPlayer::BuildLetterMaterials() {
    letterMats.clear();
    std::vector<std::unique_ptr<Material>> built;
    const Material* base = baseLetterMat.Get();
    if (base && !letterTextures.empty()) {
        for (const std::shared_ptr<Texture2D>& texture : letterTextures) {
            if (!texture) continue;
            std::unique_ptr<Material> copy = base->Copy();
            copy->properties.SetTexture("_BaseMap", texture);
            // Take the reference before the move below empties copy. The material itself stays at
            // the same address, so the reference still fits once built owns it.
            letterMats.emplace_back(*copy);
            built.push_back(std::move(copy));
        }
    }
    // The old copies go only now: letterMats no longer names them.
    ownedLetterMats_ = std::move(built);
}

void KeyboardSoundPlayer::NormalizeSettings() {
    soundVolume = std::clamp(soundVolume, 0.0f, 1.0f);
    soundIntervalRange.x = std::max(soundIntervalRange.x, 0.0f);
    // Compared with the x already clamped above: (-1, -2) becomes (0, 0), and (0.1, 0.05) becomes
    // (0.1, 0.1).
    soundIntervalRange.y = std::max(soundIntervalRange.y, soundIntervalRange.x);
}

void KeyboardSoundPlayer::OnFirstFrame() {
    if (!soundDatabase) {
        Log::Error("[KeyboardSoundPlayer] Sound Database is required.");
        SetEnabled(false);
        return;
    }
    SaveSystem* save = SaveSystem::Ins();
    if (!save) {
        Log::Error("[KeyboardSoundPlayer] SaveSystem is required.");
        SetEnabled(false);
        return;
    }
    saveSystem = Ref<SaveSystem>(save);
    // The save has to be loaded before RefreshEquippedSound reads its data below.
    save->EnsureLoaded();
    save->DataChanged.Add(*this, &KeyboardSoundPlayer::HandleSaveDataChanged);
    RefreshEquippedSound();
}

void KeyboardSoundPlayer::OnDestroy() {
    if (SaveSystem* save = saveSystem.Get())
        save->DataChanged.Remove(*this, &KeyboardSoundPlayer::HandleSaveDataChanged);
    Singleton<KeyboardSoundPlayer>::OnDestroy();
}

void KeyboardSoundPlayer::HandleSaveDataChanged(SaveData&) {
    // Several changes between two presses cost a single lookup.
    refreshPending_ = true;
}

void KeyboardSoundPlayer::RefreshEquippedSound() {
    // Lowered before the checks, so a failed lookup is not repeated at each press but waits for
    // the next save change.
    refreshPending_ = false;
    SaveSystem* save = saveSystem.Get();
    SoundList* catalog = soundDatabase.Get();
    if (!save || !catalog) return;
    const std::string& id = save->Data().shop.equippedSoundId;
    SoundData* sound = catalog->GetSoundById(id);
    // Only a blank id falls back to the first sound. An id the catalog does not know leaves the
    // clip null, which logs the error below and silences the keys.
    if (!sound && Strings::Trim(id).empty()) sound = catalog->GetFirstSound();
    AudioClip* clip = sound ? sound->Clip() : nullptr;
    equippedSoundClip = clip ? Ref<AudioClip>(clip) : Ref<AudioClip>();
    if (!clip) Log::Error("[KeyboardSoundPlayer] Equipped sound '{}' is missing or has no AudioClip.", id);
}

void KeyboardSoundPlayer::PlayTyping() {
    // Comes before the clip test, so a newly equipped sound can end a silence left by a failed
    // lookup.
    if (refreshPending_) RefreshEquippedSound();
    const AudioClip* clip = equippedSoundClip.Get();
    if (!clip) return;
    // Calls during the rest are dropped, not queued: a sound at 10.00 s that draws a pause of 0.06
    // blocks the others until 10.06.
    if (Time::RealTime() < nextSoundTime) return;
    AudioSystem* audio = AudioSystem::Ins();
    if (!audio) {
        Log::Error("[KeyboardSoundPlayer] AudioSystem is required.");
        return;
    }
    audio->PlaySfx(clip, soundVolume);
    nextSoundTime = static_cast<float>(Time::RealTime()) + Random::Range(soundIntervalRange.x, soundIntervalRange.y);
}

// The pointer does not own the material; the next BuildLetterMaterials destroys the copies made
// before it.
Material* KeyboardSoundPlayer::GetLetterMaterial() const {
    if (letterMats.empty()) return nullptr;
    return letterMats[Random::Range(0, static_cast<int>(letterMats.size()))].Get();
}

void KeyboardSoundPlayer::ReportMissing() {
    if (reportedMissing) return;
    reportedMissing = true;
    Log::Error("[Keycap] KeyboardSoundPlayer is required to play key sounds.");
}

}  // namespace clackrun
