#pragma once
// The keyboard sound shop: a card per catalog sound, a tap selects it and
// plays a short preview, and the one action button unlocks it with rewarded
// ads (one per tap) or equips it. It is the only code that grants, equips and
// saves keyboard sounds; the gift offers go through GrantAndEquipSound. Shows
// the medium-rectangle ad while open. Made once by the screen controller from
// "GUI/SoundGUI" and kept for the process.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Routine.h"
#include "ui/frame/CanvasLayerRestore.h"
#include "ui/frame/ShowMrecGUI.h"
#include "ui/shop/ShopActionButton.h"

namespace clackrun {

class AudioSystem;
class SaveSystem;
class ShopSoundCard;
class SoundData;
class SoundList;
class Transform;

class SoundGUI final : public ShowMrecGUI, public CanvasLayerRestore, public ShopActionButton {
public:
    static void Describe(Type<SoundGUI>& type);
    static constexpr const char* kItemPrefix = "SoundItem_";
    static constexpr const char* kAdCategory = "sound";

    std::string Location() const override { return "sound"; }
    SoundList* SoundDatabase() const { return soundDatabase.Get(); }

    void Open() override;
    void Close() override;
    // Ownership and the equipped sound from the save, plus the sounds every
    // player owns; the selection goes back to the equipped sound.
    void LoadSoundSave();
    // Reloads first, so a sound granted elsewhere counts.
    bool IsOwnedSound(const std::string& soundId);
    // Owns (without ads) and equips; true when it is equipped afterwards.
    bool GrantAndEquipSound(const std::string& soundId);
    void Rebuild();
    void StopPreviewNow() { StopPreview(); }
    void RestoreShopLayer() { RestoreLayerAfterAction(*this); }

    void HandleSoundClicked(ShopSoundCard& card);
    void HandleActionClicked();

    const std::string& SelectedSoundId() const { return selectedSoundId; }
    const std::string& EquippedSoundId() const { return equippedSoundId; }
    const std::string& PreviewingSoundId() const { return previewingSoundId; }
    const std::vector<Ref<ShopSoundCard>>& SoundViews() const { return soundViews; }
    const std::vector<std::string>& OwnedSoundIds() const { return ownedSoundIds; }

    Ref<SoundList> soundDatabase;
    Ref<Transform> soundContentRoot;
    Ref<ShopSoundCard> soundItemTemplate;
    bool clearGeneratedItemsBeforeRebuild = true;
    Ref<Text> selectedSoundNameText;       // optional: the selected sound's name
    float previewDuration = 5;             // real seconds, at least 0.1
    float previewRepeatInterval = 0.085f;  // real seconds between plays, at least 0.02
    bool repeatPreviewClip = true;
    std::string rewardedAdLocation = "get_sound_shop_lv1";
    bool saveImmediatelyAfterAction = true;
    bool rebuildOnOpen = true;

    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshSystems();
    void Refresh();
    bool EnsureDefaultOwnership(bool writeSave);
    // Adds the save's owned ids to the set: a sound granted since the set was
    // loaded is never written away.
    void MergeSavedOwnership();
    bool IsOwned(std::string_view soundId) const;
    bool AddOwned(std::string_view soundId);
    bool OwnSound(const std::string& soundId);
    void EquipSound(const std::string& soundId);
    void WriteSoundSave();
    void StartPreview(SoundData& sound);
    void StopPreview();
    Routine PreviewRoutine(Ref<SoundData> sound);
    void HandleAdFinished(SoundData& sound, const std::string& key, int required, bool finished);

    Ref<SaveSystem> saveSystem;
    Ref<AudioSystem> audioSystem;
    std::string selectedSoundId;
    std::string equippedSoundId;
    std::string previewingSoundId;
    std::vector<Ref<ShopSoundCard>> soundViews;
    std::vector<std::string> ownedSoundIds;  // trimmed, one per id ignoring case, in the order owned
    RoutineHandle previewRoutine;
    bool subscribed = false;
};

}  // namespace clackrun
