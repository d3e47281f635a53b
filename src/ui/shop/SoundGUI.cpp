/*
 * Works on an in-memory copy of the owned and equipped sound ids and draws the cards and the
 * action button from it. RefreshSystems reloads that copy from the save, and WriteSoundSave puts
 * it back after merging in the ids the save already holds. A tap on a card moves the selection and
 * starts the preview routine; the action button equips an owned sound, or shows one rewarded ad
 * and counts it until the sound is paid for. OwnSound has to come before EquipSound, which ignores
 * a sound that is not owned.
 */
#include "ui/shop/SoundGUI.h"

#include <algorithm>

#include "app/audio/AudioSystem.h"
#include "app/save/SaveSystem.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "gameplay/sound/SoundList.h"
#include "publisher/ads/AdManager.h"
#include "publisher/analytics/FirebaseLogger.h"
#include "ui/frame/UIGuiTransitionRuntime.h"
#include "ui/shop/ShopAdProgress.h"
#include "ui/shop/ShopCardList.h"
#include "ui/shop/ShopSoundCard.h"

namespace clackrun {

void SoundGUI::Describe(Type<SoundGUI>& type) {
    type.Base<ShowMrecGUI>()
        .Field("soundDatabase", &SoundGUI::soundDatabase)
        .Field("soundContentRoot", &SoundGUI::soundContentRoot)
        .Field("soundItemTemplate", &SoundGUI::soundItemTemplate)
        .Field("clearGeneratedItemsBeforeRebuild", &SoundGUI::clearGeneratedItemsBeforeRebuild)
        .Field("selectedSoundNameText", &SoundGUI::selectedSoundNameText);
    DescribeActionButton(type);
    type.Field("previewDuration", &SoundGUI::previewDuration)
        .Field("previewRepeatInterval", &SoundGUI::previewRepeatInterval)
        .Field("repeatPreviewClip", &SoundGUI::repeatPreviewClip)
        .Field("rewardedAdLocation", &SoundGUI::rewardedAdLocation)
        .Field("saveImmediatelyAfterAction", &SoundGUI::saveImmediatelyAfterAction)
        .Field("rebuildOnOpen", &SoundGUI::rebuildOnOpen);
    DescribeCanvasLayer(type);
    type.Action("Rebuild", &SoundGUI::Rebuild);
}

void SoundGUI::Open() {
    RefreshSystems();
    if (rebuildOnOpen) Rebuild();
    ApplyCanvasLayerState(*this);
    OpenWithMrec();
    UIGuiTransitionRuntime::PlayOpen(this);
}

void SoundGUI::Close() {
    StopPreview();
    // The callback may run after the screen is gone, so it holds a Ref and tests it. When TryClose
    // returns false, the screen closes at once below.
    Ref<SoundGUI> self(this);
    if (!UIGuiTransitionRuntime::TryClose(this, [self] {
            if (self) self->CloseWithMrec();
        })) {
        CloseWithMrec();
    }
}

void SoundGUI::OnEnable() {
    RefreshSystems();
    // The flag keeps repeated enables from hooking the button again; OnDisable removes the
    // listener and clears the flag together, so the two stay in step.
    if (!subscribed) {
        if (Button* button = actionButton.Get()) button->onClick.AddOnce(*this, &SoundGUI::HandleActionClicked);
        subscribed = true;
    }
    if (rebuildOnOpen) {
        Rebuild();
    } else {
        Refresh();
    }
    ApplyCanvasLayerState(*this);
}

void SoundGUI::OnDisable() {
    StopPreview();
    StopRestoreLayerRoutine(*this);
    RestoreCanvasLayerState();
    if (Button* button = actionButton.Get()) button->onClick.RemoveAllListeners(*this);
    subscribed = false;
}

void SoundGUI::RefreshSystems() {
    saveSystem = SaveSystem::Ins();
    audioSystem = AudioSystem::Ins();
    LoadSoundSave();
}

// The ids go through AddOwned, so a save holding " Click " and "click" loads as the single entry
// "Click". Without a save system the equipped and selected ids keep their earlier values, and only
// the default sounds are owned.
void SoundGUI::LoadSoundSave() {
    ownedSoundIds.clear();
    if (!saveSystem) saveSystem = SaveSystem::Ins();
    if (SaveSystem* save = saveSystem.Get()) {
        save->EnsureLoaded();
        const ShopSaveDataQZL& shop = save->Data().shop;
        for (const std::string& id : shop.ownedSoundIds) AddOwned(id);
        equippedSoundId = std::string(Strings::Trim(shop.equippedSoundId));
        selectedSoundId = equippedSoundId;
    }
    EnsureDefaultOwnership(false);
}

// Returns whether the owned set or the equipped id changed. With writeSave false the additions
// stay in memory; without a catalog nothing happens.
bool SoundGUI::EnsureDefaultOwnership(bool writeSave) {
    SoundList* list = soundDatabase.Get();
    if (!list) return false;
    bool changed = false;
    for (const Ref<SoundData>& entry : list->Datas) {
        if (SoundData* sound = entry.Get(); sound && sound->UnlockedByDefault()) changed |= AddOwned(sound->ID);
    }
    // With nothing equipped, the catalog's first sound is owned and equipped even if it is not
    // flagged as unlocked by default.
    if (equippedSoundId.empty()) {
        if (SoundData* first = list->GetFirstSound()) {
            AddOwned(first->ID);
            equippedSoundId = first->ID;
            if (selectedSoundId.empty()) selectedSoundId = first->ID;
            changed = true;
        }
    }
    if (selectedSoundId.empty()) selectedSoundId = equippedSoundId;
    if (writeSave && changed) WriteSoundSave();
    return changed;
}

void SoundGUI::MergeSavedOwnership() {
    if (SaveSystem* save = saveSystem.Get()) {
        save->EnsureLoaded();
        for (const std::string& id : save->Data().shop.ownedSoundIds) AddOwned(id);
    }
}

bool SoundGUI::IsOwned(std::string_view soundId) const {
    return std::any_of(ownedSoundIds.begin(), ownedSoundIds.end(),
                       [&](const std::string& id) { return Strings::EqualsIgnoreCase(id, soundId); });
}

// Keeps the set trimmed and free of duplicates; the first spelling stays. Returns false for a
// blank id or one already owned, which callers use to detect a change.
bool SoundGUI::AddOwned(std::string_view soundId) {
    std::string_view id = Strings::Trim(soundId);
    if (id.empty() || IsOwned(id)) return false;
    ownedSoundIds.emplace_back(id);
    return true;
}

// More than a query: the reload replaces the owned set and, when there is a save, moves the
// selection back to the equipped sound.
bool SoundGUI::IsOwnedSound(const std::string& soundId) {
    RefreshSystems();
    if (Strings::Trim(soundId).empty()) return false;
    return IsOwned(soundId);
}

bool SoundGUI::GrantAndEquipSound(const std::string& soundId) {
    RefreshSystems();
    SoundList* list = soundDatabase.Get();
    SoundData* sound = list && !Strings::Trim(soundId).empty() ? list->GetSoundById(soundId) : nullptr;
    if (!sound) return false;
    if (!IsOwned(sound->ID)) OwnSound(sound->ID);
    EquipSound(sound->ID);
    // EquipSound returns nothing, so success is read from the resulting state. An already owned
    // sound therefore also gives true.
    return IsOwned(sound->ID) && Strings::EqualsIgnoreCase(equippedSoundId, sound->ID);
}

void SoundGUI::Rebuild() {
    RefreshSystems();
    Transform* root = soundContentRoot.Get();
    SceneObject* templateObject = soundItemTemplate ? &soundItemTemplate->Owner() : nullptr;
    if (clearGeneratedItemsBeforeRebuild) ShopCardList::ClearGenerated(root, templateObject, kItemPrefix);
    ShopCardList::DestroyViews(soundViews, *this);
    SoundList* list = soundDatabase.Get();
    // Without a template, a root or a catalog no cards can be made, but the action button is still
    // updated so that it does not keep an old state.
    if (!templateObject || !root || !list) {
        ShowActionButton(!selectedSoundId.empty() && list, false, false, list != nullptr);
        return;
    }
    // The template stays hidden as a pattern; each copy is switched on separately below.
    templateObject->SetActive(false);
    for (const Ref<SoundData>& entry : list->Datas) {
        SoundData* sound = entry.Get();
        if (!sound) continue;
        SceneObject& copy = SceneObject::Instantiate(*templateObject, root);
        copy.SetName(kItemPrefix + sound->ID);
        copy.SetActive(true);
        ShopSoundCard* card = copy.GetComponent<ShopSoundCard>();
        if (!card) continue;
        card->Clicked.Add(*this, &SoundGUI::HandleSoundClicked);
        // Cards are stored in catalog order because Refresh pairs them with sounds by position,
        // not by id.
        soundViews.emplace_back(card);
        if (selectedSoundId.empty()) selectedSoundId = sound->ID;
    }
    EnsureDefaultOwnership(true);
    Refresh();
}

void SoundGUI::Refresh() {
    SoundList* list = soundDatabase.Get();
    if (list) {
        size_t card = 0;
        for (const Ref<SoundData>& entry : list->Datas) {
            SoundData* sound = entry.Get();
            // Empty entries use up no card: for a catalog of A, empty, B, the second card shows B.
            if (!sound) continue;
            if (card >= soundViews.size()) break;
            if (ShopSoundCard* view = soundViews[card].Get()) {
                bool owned = IsOwned(sound->ID);
                view->Bind(sound, owned, owned && Strings::EqualsIgnoreCase(sound->ID, equippedSoundId),
                           !previewingSoundId.empty() && Strings::EqualsIgnoreCase(sound->ID, previewingSoundId));
            }
            // Advances even when the card is gone, so the cards after it keep their own sounds.
            ++card;
        }
    }
    SoundData* selected = list && !selectedSoundId.empty() ? list->GetSoundById(selectedSoundId) : nullptr;
    if (Text* name = selectedSoundNameText.Get()) name->SetText(selected ? selected->DisplayName() : std::string());
    bool owned = selected && IsOwned(selected->ID);
    ShowActionButton(!selectedSoundId.empty(), owned, owned && Strings::EqualsIgnoreCase(selected->ID, equippedSoundId),
                     list != nullptr);
}

void SoundGUI::HandleSoundClicked(ShopSoundCard& card) {
    SoundData* sound = card.BoundSound();
    if (!sound) return;
    selectedSoundId = sound->ID;
    StartPreview(*sound);
    Refresh();
}

void SoundGUI::StartPreview(SoundData& sound) {
    StopPreview();
    // A sound without a clip can still be selected; it just gets no preview.
    if (!sound.Clip()) {
        Refresh();
        return;
    }
    previewingSoundId = sound.ID;
    previewRoutine = StartRoutine(PreviewRoutine(Ref<SoundData>(&sound)));
}

Routine SoundGUI::PreviewRoutine(Ref<SoundData> sound) {
    const double end = Time::RealTime() + std::max(0.1f, previewDuration);
    while (sound && sound->Clip()) {
        AudioClip* clip = sound->Clip();
        if (AudioSystem* audio = audioSystem.Get()) audio->PlaySfx(clip, 1);
        if (!repeatPreviewClip) break;
        // The gap is three quarters of the clip, but never below the set interval. With the
        // default 0.085, a 0.4 s clip repeats every 0.3 s, while a 0.05 s clip gives 0.0375 and so
        // repeats every 0.085 s.
        const float gap = std::max(std::max(0.02f, previewRepeatInterval), 0.75f * static_cast<float>(clip->Length()));
        co_await Wait::RealSeconds(gap);
        // Tested after the wait, so the clip plays at least once and the card stays marked through
        // the last gap. With a duration of 5, an 8 s clip plays once and the preview ends after
        // about 6 s.
        if (Time::RealTime() >= end) break;
    }
    // The routine is ending by itself, so it only drops its handle; StopPreview would try to stop
    // the routine that is running.
    previewRoutine.Reset();
    previewingSoundId.clear();
    Refresh();
}

// Can be called with no preview running. It clears the mark on the cards directly, without a full
// Refresh.
void SoundGUI::StopPreview() {
    if (previewRoutine) StopRoutine(previewRoutine);
    previewRoutine.Reset();
    previewingSoundId.clear();
    for (const Ref<ShopSoundCard>& view : soundViews) {
        if (ShopSoundCard* card = view.Get()) card->SetPreview(false);
    }
}

void SoundGUI::HandleActionClicked() {
    SoundList* list = soundDatabase.Get();
    SoundData* sound = list && !selectedSoundId.empty() ? list->GetSoundById(selectedSoundId) : nullptr;
    if (!sound) return;
    StopPreview();
    // Picks up a sound granted elsewhere since the last load, so the player equips it instead of
    // being shown an ad for it.
    MergeSavedOwnership();
    if (IsOwned(sound->ID)) {
        EquipSound(sound->ID);
        return;
    }
    // At least one ad is asked for, even when the catalog says 0.
    const int required = std::max(1, sound->RequiredAds());
    const std::string key = ShopAdProgress::Key(kAdCategory, sound->ID);
    SaveSystem* save = saveSystem.Get();
    const int progress = save ? ShopAdProgress::Watched(save->Data().shop, key, required) : 0;
    // One tap shows one ad: with 3 required and 1 watched, this tap can bring the count to 2, and
    // the next one unlocks the sound.
    if (progress < required) {
        AdManager* ads = AdManager::Ins();
        if (!ads) return;
        std::string location(Strings::Trim(rewardedAdLocation));
        if (location.empty()) location = "get_sound_shop_lv1";
        // The ad ends later, when the screen or the sound may no longer exist; both are held as
        // Refs and tested before use.
        Ref<SoundGUI> self(this);
        Ref<SoundData> target(sound);
        ads->ShowRewardedVideo(location, [self, target, key, required](bool finished) {
            if (self && target) self->HandleAdFinished(*target, key, required, finished);
        });
        return;
    }
    // Reached when the saved count already covers the price, such as 3 of 3 with the sound not yet
    // owned; no further ad is shown.
    OwnSound(sound->ID);
    EquipSound(sound->ID);
}

void SoundGUI::HandleAdFinished(SoundData& sound, const std::string& key, int required, bool finished) {
    if (finished) {
        if (!saveSystem) saveSystem = SaveSystem::Ins();
        SaveSystem* save = saveSystem.Get();
        ShopAdProgress::AddWatched(save, key, required, saveImmediatelyAfterAction);
        // The count is read back from the save after adding, so only the ad that completes the
        // price unlocks the sound.
        if (save && ShopAdProgress::Watched(save->Data().shop, key, required) >= required) {
            MergeSavedOwnership();
            OwnSound(sound.ID);
            EquipSound(sound.ID);
        }
    }
    // Runs for an unfinished ad too, so the card, the button and the canvas layer are brought up
    // to date either way.
    Refresh();
    RestoreShopLayer();
}

bool SoundGUI::OwnSound(const std::string& soundId) {
    std::string id(Strings::Trim(soundId));
    // Leaving here for an owned sound also keeps its unlock event from being logged again.
    if (id.empty() || IsOwned(id)) return false;
    ownedSoundIds.push_back(id);
    WriteSoundSave();
    if (FirebaseLogger* logger = FirebaseLogger::Ins()) {
        logger->LogEvent("unlock_sound", AnalyticsParameter{"sound_id", id});
    }
    return true;
}

void SoundGUI::EquipSound(const std::string& soundId) {
    SoundList* list = soundDatabase.Get();
    SoundData* sound = list ? list->GetSoundById(soundId) : nullptr;
    if (!sound || !IsOwned(sound->ID)) return;
    selectedSoundId = sound->ID;
    equippedSoundId = sound->ID;
    WriteSoundSave();
    Refresh();
}

void SoundGUI::WriteSoundSave() {
    SaveSystem* save = saveSystem.Get();
    if (!save) return;
    save->EnsureLoaded();
    // Must come before the clear below, which replaces the saved list. With A in memory and A and
    // B in the save, both are written; without the merge B would be lost.
    MergeSavedOwnership();
    ShopSaveDataQZL& shop = save->Data().shop;
    shop.ownedSoundIds.clear();
    for (const std::string& id : ownedSoundIds) {
        if (!Strings::Trim(id).empty()) shop.ownedSoundIds.push_back(id);
    }
    shop.equippedSoundId = equippedSoundId;
    save->MarkDirty();
    // With the flag off the data is only marked dirty here, and writing it out is left to a later
    // save.
    if (saveImmediatelyAfterAction) save->Save();
}

}  // namespace clackrun
