#pragma once
// The scene's player of the equipped keyboard sound, which keycaps call when
// the player steps on them. One shared pause of real time after each sound
// keeps a step onto many keys to one click. It follows the equipped sound
// through the save's change event from its first frame; as a writer raises
// that event before it edits the document, the sound is looked up again at
// the next key press rather than inside the event. A missing catalog or
// save system logs an error and leaves it silent; the keys still sink.
// The player's keyboard-sound setting is not read here: the audio service's
// sound switch and volume are what silence it.
#include <glm/vec2.hpp>

#include <memory>
#include <vector>

#include "app/save/SaveData.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "gameplay/sound/SoundList.h"
#include "library/core/Singleton.h"

namespace clackrun {

class SaveSystem;

class KeyboardSoundPlayer final : public Singleton<KeyboardSoundPlayer> {
public:
    static void Describe(Type<KeyboardSoundPlayer>& type);

    void OnFirstFrame() override;
    void OnDestroy() override;

    // Plays the equipped sound once, unless it is resting after the last one.
    void PlayTyping();
    // Looks the save's equipped sound up in the catalog again.
    void RefreshEquippedSound();
    // Clamps the volume to 0..1 and orders the pause bounds.
    void NormalizeSettings();
    // Rebuilds letterMats: one copy of baseLetterMat per set texture of
    // letterTextures, in order, with that texture as "_BaseMap"; empty unless
    // both are set. Runs at set-up.
    void BuildLetterMaterials();
    // A random entry of letterMats, or null.
    Material* GetLetterMaterial() const;
    const AudioClip* EquippedSoundClip() const { return equippedSoundClip.Get(); }
    // Called by a keycap that finds no sound player; logged once until one is made.
    static void ReportMissing();

    Ref<SoundList> soundDatabase;
    float soundVolume = 1;                       // 0..1
    glm::vec2 soundIntervalRange{0.04f, 0.08f};  // seconds of real time resting after a sound
    Ref<Material> baseLetterMat;
    std::vector<std::shared_ptr<Texture2D>> letterTextures;  // set in code: textures are not content assets
    std::vector<Ref<Material>> letterMats;
    Ref<SaveSystem> saveSystem;
    Ref<AudioClip> equippedSoundClip;
    float nextSoundTime = 0;  // real seconds

protected:
    void SetUp() override;

private:
    void HandleSaveDataChanged(SaveData& data);
    std::vector<std::unique_ptr<Material>> ownedLetterMats_;  // what letterMats points at once built
    bool refreshPending_ = false;                             // the save changed since the last lookup
};

}  // namespace clackrun
