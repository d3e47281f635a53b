/*
 * Offers the player a popup of skins, sounds or trails they do not own yet, and grants and equips
 * the one they claim. The persistent systems are connected on the first frame, while the player,
 * stages and teleports of a world come and go through BindWorld and UnbindWorld. A level gained
 * through points or an arrival at the default spawn can lead to TryShowOffer, which checks the
 * gates, builds a list and opens the popup; the other events only note a reason. Claim handles a
 * picked item, and NotifyGuiClosed has to follow each popup, because isShowingPopup blocks new
 * offers until then.
 */
#include "gameplay/gifts/FreeGiftSystem.h"

#include <algorithm>

#include "app/AppManager.h"
#include "app/AppRemoteDatas.h"
#include "app/save/SaveSystem.h"
#include "app/world/WorldContext.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Content.h"
#include "engine/storage/PreferenceStore.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/sound/GameplayTime.h"
#include "gameplay/sound/SoundList.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/stage/StageSystem.h"
#include "gameplay/teleport/TeleportSystem.h"
#include "gameplay/trail/TrailData.h"
#include "gameplay/trail/TrailSystem.h"
#include "library/core/GameExtensions.h"
#include "library/gui/GUIController.h"
#include "player/PlayerController.h"
#include "player/PlayerDamageReceiver.h"
#include "player/PlayerSkinController.h"
#include "player/SkinData.h"
#include "publisher/ads/AdManager.h"
#include "publisher/remote_config/RemoteConfigManager.h"
#include "ui/gifts/InterstitialGUI.h"
#include "ui/shop/SkinGUI.h"
#include "ui/shop/SoundGUI.h"

namespace clackrun {

namespace {

std::string Normalized(std::string_view id) {
    return std::string(Strings::Trim(id));
}

// Stored ids are trimmed and compared without regard to case, so a saved " Horn " matches "horn".
// The id argument is not trimmed here, so callers pass it in already trimmed.
bool ContainsId(const std::vector<std::string>& ids, std::string_view id) {
    return std::any_of(ids.begin(), ids.end(),
                       [&](const std::string& owned) { return Strings::EqualsIgnoreCase(Strings::Trim(owned), id); });
}

}  // namespace

void FreeGiftSystem::Describe(Type<FreeGiftSystem>& type) {
    type.Base<Component>()
        .Field("saveSystem", &FreeGiftSystem::saveSystem)
        .Field("skinSystem", &FreeGiftSystem::skinSystem)
        .Field("soundDatabase", &FreeGiftSystem::soundDatabase)
        .Field("soundGUI", &FreeGiftSystem::soundGUI)
        .Field("skinGUI", &FreeGiftSystem::skinGUI)
        .Field("trailSystem", &FreeGiftSystem::trailSystem)
        .Field("speedSystem", &FreeGiftSystem::speedSystem)
        .Field("winsSystem", &FreeGiftSystem::winsSystem)
        .Field("damageReceiver", &FreeGiftSystem::damageReceiver)
        .Field("stageSystem", &FreeGiftSystem::stageSystem)
        .Field("teleportSystem", &FreeGiftSystem::teleportSystem)
        .Field("enableFreeGift", &FreeGiftSystem::enableFreeGift)
        .Field("showByTimer", &FreeGiftSystem::showByTimer)
        .Field("showInterBeforePopup", &FreeGiftSystem::showInterBeforePopup)
        .Field("interAdLocation", &FreeGiftSystem::interAdLocation)
        .Field("itemCountPerPopup", &FreeGiftSystem::itemCountPerPopup)
        .Field("rotateGiftTypes", &FreeGiftSystem::rotateGiftTypes)
        .Field("firstGiftType", &FreeGiftSystem::firstGiftType)
        .Field("showOnLevelUp", &FreeGiftSystem::showOnLevelUp)
        .Field("showOnWinClaim", &FreeGiftSystem::showOnWinClaim)
        .Field("showOnPlayerDie", &FreeGiftSystem::showOnPlayerDie)
        .Field("showOnStagePassed", &FreeGiftSystem::showOnStagePassed)
        .Field("waitForOtherPopupsToClose", &FreeGiftSystem::waitForOtherPopupsToClose)
        .Field("showDelayAfterOtherPopupClosed", &FreeGiftSystem::showDelayAfterOtherPopupClosed)
        .Field("autoLoadSoundDatabaseFromResources", &FreeGiftSystem::autoLoadSoundDatabaseFromResources)
        .Field("soundDatabaseResourcesPath", &FreeGiftSystem::soundDatabaseResourcesPath)
        .Field("saveImmediatelyAfterClaim", &FreeGiftSystem::saveImmediatelyAfterClaim)
        .Field("debugLog", &FreeGiftSystem::debugLog)
        .Field("showTimer", &FreeGiftSystem::showTimer)
        .Field("retryTimer", &FreeGiftSystem::retryTimer)
        .Field("debugLastBlockReason", &FreeGiftSystem::debugLastBlockReason)
        .Field("debugLastShownType", &FreeGiftSystem::debugLastShownType)
        .Action("TryShowOffer", &FreeGiftSystem::TryShowOffer);
}

void FreeGiftSystem::SetUp() {
    // The first system to get here stays the active one. A later one switches itself off before it
    // loads anything.
    if (FreeGiftSystem* active = activeSystem.Get(); active && active != this) {
        Warn("Duplicate system disabled.");
        SetEnabled(false);
        return;
    }
    activeSystem = this;
    // A database assigned through the field wins. Otherwise it is loaded from the configured path,
    // or from the SoundList default when that path is blank.
    if (!soundDatabase && autoLoadSoundDatabaseFromResources) {
        std::string path = Normalized(soundDatabaseResourcesPath);
        if (path.empty()) path = SoundList::kResourcePath;
        if (Content* content = Content::TryCurrent()) soundDatabase = content->Load<SoundList>(path);
    }
}

void FreeGiftSystem::OnFirstFrame() {
    // References set through the fields are kept; the singletons only fill the gaps.
    if (!saveSystem) saveSystem = SaveSystem::Ins();
    if (!speedSystem) speedSystem = SpeedSystem::Ins();
    if (!winsSystem) winsSystem = WinsSystem::Ins();
    if (!trailSystem) trailSystem = TrailSystem::Ins();
    if (!saveSystem || !trailSystem || !speedSystem || !winsSystem) {
        Log::Error("[InterstitialGiftSystemQZL] Persistent Save, Trail, Speed and Wins systems are required.");
        SetEnabled(false);
        return;
    }
    // Starting points for spotting a rise, read before the handlers are added so that the first
    // event has something to compare with.
    lastKnownLevel = speedSystem->Level();
    lastKnownWins = winsSystem->CurrentWins();
    levelUpTriggerArmed = false;
    SubscribePersistent();
    StartRoutine(StartUpTimers());
}

// Both calls check their own flag before removing handlers, so this also works for a system that
// was disabled before it subscribed.
void FreeGiftSystem::OnDisable() {
    UnbindWorld();
    UnsubscribePersistent();
    // Only the active system clears the slot; a duplicate being disabled must not free it while
    // the first one is still running.
    if (activeSystem.Get() == this) activeSystem.Reset();
}

// Sets the delay in two steps: once the app-open ad is done, with the values at hand, and again
// once the remote config has been fetched, when they may have changed. A missing manager counts as
// done, so neither wait can hang on one that does not exist.
Routine FreeGiftSystem::StartUpTimers() {
    auto aoaDone = [] {
        AdManager* ads = AdManager::Ins();
        return !ads || ads->IsAOAShowed();
    };
    co_await Wait::Until(aoaDone);
    AppRemoteDatas* remote = AppRemoteDatas::Ins();
    showTimer.SetTimeDelay(remote ? remote->TimeDelayShowGift : 30);
    showTimer.ResetNextTime();
    auto fetched = [] {
        RemoteConfigManager* config = RemoteConfigManager::Ins();
        return !config || config->IsFetchedDatas();
    };
    co_await Wait::Until(fetched);
    // Looked up again because the object found before the wait may be gone by now. The timer is
    // not restarted here; only its delay is replaced.
    remote = AppRemoteDatas::Ins();
    showTimer.SetTimeDelay(remote ? remote->TimeDelayShowGift : 30);
}

void FreeGiftSystem::SubscribePersistent() {
    // Guards against adding the handlers twice, which would run each of them twice per event.
    if (persistentSubscribed) return;
    speedSystem->SpeedGained.Add(*this, &FreeGiftSystem::HandleSpeedGained);
    speedSystem->LevelChanged.Add(*this, &FreeGiftSystem::HandleLevelChanged);
    winsSystem->WinsChanged.Add(*this, &FreeGiftSystem::HandleWinsChanged);
    persistentSubscribed = true;
}

void FreeGiftSystem::UnsubscribePersistent() {
    if (!persistentSubscribed) return;
    // The systems may already be gone during shutdown, so each one is checked before its handlers
    // are removed.
    if (SpeedSystem* speed = speedSystem.Get()) {
        speed->SpeedGained.Remove(*this, &FreeGiftSystem::HandleSpeedGained);
        speed->LevelChanged.Remove(*this, &FreeGiftSystem::HandleLevelChanged);
    }
    if (WinsSystem* wins = winsSystem.Get()) wins->WinsChanged.Remove(*this, &FreeGiftSystem::HandleWinsChanged);
    persistentSubscribed = false;
}

// Connects this system to the player, stages and teleports of one world. It succeeds completely or
// leaves nothing bound, except that a null world is refused before the current binding is touched.
bool FreeGiftSystem::BindWorld(WorldContext* world) {
    if (!world) {
        Log::Error("[InterstitialGiftSystemQZL] Cannot bind a missing WorldContext.");
        return false;
    }
    // Handlers on the previous world have to go first, because the references to it are
    // overwritten below.
    UnbindWorld();
    PlayerController* player = world->Player();
    skinSystem = player ? player->SkinSystem() : nullptr;
    damageReceiver = player ? player->DamageReceiver() : nullptr;
    stageSystem = world->StageSystem();
    teleportSystem = world->TeleportSystem();
    if (!skinSystem || !damageReceiver || !stageSystem || !teleportSystem) {
        Log::Error(
            "[InterstitialGiftSystemQZL] World binding is missing Player Skin, DamageReceiver, StageSystem or "
            "TeleportSystem.");
        // No handler has been added yet at this point, so this only clears the references that
        // were found.
        UnbindWorld();
        return false;
    }
    // The stage the player is on when the world is bound counts as already reached, so it does not
    // mark a passed stage.
    highestKnownStageIndex = stageSystem->CurrentStageIndex();
    damageReceiver->Killed.Add(*this, &FreeGiftSystem::HandleKilled);
    stageSystem->StageChanged.Add(*this, &FreeGiftSystem::HandleStageChanged);
    teleportSystem->TeleportCompleted.Add(*this, &FreeGiftSystem::HandleTeleportCompleted);
    worldSubscribed = true;
    return true;
}

// Handlers are removed before the references are cleared, since those references are the way to
// the events. It can be called when nothing is bound.
void FreeGiftSystem::UnbindWorld() {
    if (worldSubscribed) {
        if (PlayerDamageReceiver* receiver = damageReceiver.Get())
            receiver->Killed.Remove(*this, &FreeGiftSystem::HandleKilled);
        if (StageSystem* stages = stageSystem.Get())
            stages->StageChanged.Remove(*this, &FreeGiftSystem::HandleStageChanged);
        if (TeleportSystem* teleports = teleportSystem.Get())
            teleports->TeleportCompleted.Remove(*this, &FreeGiftSystem::HandleTeleportCompleted);
        worldSubscribed = false;
    }
    skinSystem = nullptr;
    damageReceiver = nullptr;
    stageSystem = nullptr;
    teleportSystem = nullptr;
}

void FreeGiftSystem::HandleSpeedGained(BigNumber amount) {
    // Arms the level-up check for the LevelChanged that follows, so SpeedGained has to be raised
    // before LevelChanged for the same gain.
    levelUpTriggerArmed = amount > BigNumber();
}

void FreeGiftSystem::HandleLevelChanged(int level) {
    // Only a level raised by gained points counts; a rebirth's reset or a load does not.
    bool levelUp = levelUpTriggerArmed && level > lastKnownLevel;
    // Follows the level downwards as well. After a drop from 20 to 1, a gain that reaches 2 counts
    // as a level-up again.
    lastKnownLevel = level;
    levelUpTriggerArmed = false;
    if (!levelUp) return;
    MarkPending("level_up");
    if (showOnLevelUp) TryShowOffer();
}

void FreeGiftSystem::HandleWinsChanged(BigNumber wins) {
    // The comparison is with the last balance, not the highest one: going from 10 to 4 by a spend
    // and then to 6 marks a claim. The popup is not opened from here.
    if (showOnWinClaim && wins > lastKnownWins) MarkPending("win_claim");
    lastKnownWins = wins;
}

void FreeGiftSystem::HandleKilled() {
    if (showOnPlayerDie) MarkPending("player_die");
}

void FreeGiftSystem::HandleStageChanged(StageDefinition*) {
    StageSystem* stages = stageSystem.Get();
    if (!stages) return;
    int index = stages->CurrentStageIndex();
    // Only a new highest stage since binding counts. With 3 as the highest, going back to 2 and up
    // to 3 again marks nothing, while reaching 4 does.
    if (index <= highestKnownStageIndex) return;
    highestKnownStageIndex = index;
    if (showOnStagePassed) MarkPending("stage_passed");
}

void FreeGiftSystem::HandleTeleportCompleted(const TeleportResult& result) {
    // An arrival at the default spawn is a moment for an offer, unless a rebirth caused it.
    if (result.IsDefaultSpawn && result.Reason != TeleportReason::Rebirth) TryShowOffer();
}

void FreeGiftSystem::MarkPending(const char* reason) {
    // One reason is held at a time, so a later one replaces an earlier one. ShowOffer clears it
    // once a popup is open.
    pendingShowReason = reason;
}

int FreeGiftSystem::OpenGiftCount() {
    return PreferenceStore::Current().GetInt(OpenGiftCountKey, 0);
}

void FreeGiftSystem::TryShowOffer() {
    if (!showByTimer || !PassesGates()) return;
    ShowOffer();
    // The count goes up for each attempt that passes the gates, whether or not ShowOffer could
    // open a popup.
    int count = OpenGiftCount() + 1;
    PreferenceStore::Current().SetInt(OpenGiftCountKey, count);
    AppRemoteDatas* remote = AppRemoteDatas::Ins();
    // With a LevelShowRate of 3, attempts 1 and 2 stop here, while the third and later ones go on
    // to the rate prompt as long as CanShowRate is set.
    if (!remote || count < remote->LevelShowRate || !remote->CanShowRate) return;
    // Never two popups at once, nor the rate prompt under the gift's medium rectangle: it follows the gift.
    if (isShowingPopup) {
        rateCheckPending = true;
    } else {
        GameExtensions::CheckRateApp([] {});
    }
}

// Decides whether a popup may open now, without changing anything but the debug reason. The checks
// before the ad ones return without a reason, so debugLastBlockReason may still describe an
// earlier attempt.
bool FreeGiftSystem::PassesGates() {
    if (!enableFreeGift || isShowingPopup) return false;
    AppManager* app = AppManager::Ins();
    if (!app || !app->IsSceneLoaded()) return false;
    GameplayTime* playTime = GameplayTime::Ins();
    AppRemoteDatas* remote = AppRemoteDatas::Ins();
    // A missing service closes the gate instead of skipping the check. With a TimeToShowInter of
    // 60, a play time of 59 is refused and 60 passes.
    if (!playTime || !remote || playTime->PlayTime() < remote->TimeToShowInter) return false;
    if (showInterBeforePopup) {
        AdManager* ads = AdManager::Ins();
        if (!ads || !ads->IsInterReady()) {
            debugLastBlockReason = "inter_not_ready:" + interAdLocation;
            return false;
        }
        if (!ads->CanShowFull()) {
            debugLastBlockReason = "inter_blocked:" + interAdLocation;
            return false;
        }
    }
    return true;
}

void FreeGiftSystem::ShowOffer() {
    Log::Info("Show inter g");
    // The list is built before the popup is opened, so a failed build never leaves an open popup
    // with nothing to show.
    InterstitialGiftType type = BuildNextOffer();
    if (type == InterstitialGiftType::None) {
        debugLastBlockReason = "no_offer";
        Warn("Cannot show reward popup because no offer can be built.");
        return;
    }
    GUIController* screens = GUIController::Ins();
    InterstitialGUI* popup = screens ? screens->Open<InterstitialGUI>() : nullptr;
    if (!popup) {
        debugLastBlockReason = "missing_gui";
        Warn("Cannot show reward popup because InterstitialGUI is missing.");
        return;
    }
    // Set before Show is called, so that a close reported from inside Show is not ignored by
    // NotifyGuiClosed. lastShownType changes only on this path, so a failed attempt does not use
    // up a turn in the rotation.
    isShowingPopup = true;
    lastShownType = type;
    debugLastShownType = type;
    debugLastBlockReason = "shown";
    pendingShowReason.clear();
    showTimer.ResetNextTime();
    popup->Initialize(this);
    popup->Show(type, offerItems, this);
}

// Picks the starting type and moves on until one can fill the popup. With rotation on, it starts
// after the type shown last, or with firstGiftType when none has been shown, falling back to Skin.
// With rotation off it starts from firstGiftType each time.
InterstitialGiftType FreeGiftSystem::BuildNextOffer() {
    InterstitialGiftType type = firstGiftType;
    if (rotateGiftTypes) {
        if (lastShownType != InterstitialGiftType::None) {
            type = NextGiftType(lastShownType);
        } else if (type == InterstitialGiftType::None) {
            type = InterstitialGiftType::Skin;
        }
    }
    int wanted = std::max(0, itemCountPerPopup);
    for (int attempt = 0; attempt < 3; ++attempt) {
        BuildOffer(type);
        // A type is taken only when it fills the popup. If 3 items are wanted and 2 skins are left
        // to own, the skins are passed over and the next type is tried.
        if (static_cast<int>(offerItems.size()) >= wanted) return type;
        type = NextGiftType(type);
    }
    // Drops the partial list of the last attempt, so that a failed build leaves no items behind.
    offerItems.clear();
    return InterstitialGiftType::None;
}

void FreeGiftSystem::BuildOffer(InterstitialGiftType type) {
    // Each build starts empty, so items of a type that fell short do not mix with those of the
    // next.
    offerItems.clear();
    switch (type) {
        case InterstitialGiftType::Skin:
            BuildSkinOffer();
            break;
        case InterstitialGiftType::Sound:
            BuildSoundOffer();
            break;
        case InterstitialGiftType::Trail:
            BuildTrailOffer();
            break;
        default:
            break;
    }
}

void FreeGiftSystem::BuildSkinOffer() {
    PlayerSkinController* skins = skinSystem.Get();
    if (!skins) return;
    // Items are taken in the order the controller gives them. Null and owned skins are skipped
    // without using up a place.
    for (SkinData* skin : skins->GetInterstitialSkins()) {
        if (static_cast<int>(offerItems.size()) >= itemCountPerPopup) break;
        if (!skin || skins->IsSkinOwned(skin->ID)) continue;
        offerItems.emplace_back(InterstitialGiftType::Skin, skin->ID, skin->DisplayName(), skin->ShopIcon());
    }
}

void FreeGiftSystem::BuildSoundOffer() {
    SoundList* sounds = soundDatabase.Get();
    if (!sounds) return;
    // Ownership is brought up to date first, because IsSoundOwned reads the shop or the save
    // without loading either.
    if (SoundGUI* shop = soundGUI.Get()) shop->LoadSoundSave();
    if (SaveSystem* save = saveSystem.Get()) save->EnsureLoaded();
    for (const Ref<SoundData>& entry : sounds->Datas) {
        if (static_cast<int>(offerItems.size()) >= itemCountPerPopup) break;
        SoundData* sound = entry.Get();
        if (!sound || IsSoundOwned(sound->ID)) continue;
        offerItems.emplace_back(InterstitialGiftType::Sound, sound->ID, sound->DisplayName(), sound->Avatar.Get());
    }
}

// A linked SoundGUI has the final say. Without one, a sound is owned if it is unlocked by default
// or listed in the save; a blank id is never owned.
bool FreeGiftSystem::IsSoundOwned(const std::string& soundId) const {
    std::string id = Normalized(soundId);
    if (id.empty()) return false;
    if (SoundGUI* shop = soundGUI.Get()) return shop->IsOwnedSound(id);
    // A sound unlocked by default is the player's without being written down.
    if (SoundList* sounds = soundDatabase.Get()) {
        if (SoundData* sound = sounds->GetSoundById(id); sound && sound->UnlockedByDefault()) return true;
    }
    SaveSystem* save = saveSystem.Get();
    return save && ContainsId(save->Data().shop.ownedSoundIds, id);
}

void FreeGiftSystem::BuildTrailOffer() {
    TrailSystem* trails = trailSystem.Get();
    if (!trails) return;
    for (TrailData* trail : trails->GetTrailDatas(&tempTrails)) {
        if (static_cast<int>(offerItems.size()) >= itemCountPerPopup) break;
        // A trail must be marked for this popup as well as not yet owned.
        if (!trail || !trail->ShowInInterstitial() || trails->IsOwned(trail->ID)) continue;
        offerItems.emplace_back(InterstitialGiftType::Trail, trail->ID, trail->DisplayName(), trail->Icon());
    }
}

// Grants one item by its type and reports the outcome through the callback, if there is one. A
// blank id or the type None grants nothing and reports false.
void FreeGiftSystem::Claim(const InterstitialGiftItemViewData& data, std::function<void(bool)> callback) {
    bool granted = false;
    std::string id = Normalized(data.ItemId);
    if (data.GiftType != InterstitialGiftType::None && !id.empty()) {
        switch (data.GiftType) {
            case InterstitialGiftType::Skin:
                granted = GrantSkin(id);
                break;
            case InterstitialGiftType::Sound:
                granted = GrantSound(id);
                break;
            case InterstitialGiftType::Trail:
                granted = GrantTrail(id);
                break;
            default:
                break;
        }
    }
    // The save is written before the callback runs, so a caller told of success is not ahead of
    // it. With the setting off, saving is left to whichever code saves next.
    if (granted && saveImmediatelyAfterClaim) {
        if (SaveSystem* save = saveSystem.Get()) save->SaveIfDirty();
    }
    if (callback) callback(granted);
}

bool FreeGiftSystem::GrantSkin(const std::string& id) {
    // The shop screen does the whole job when it is linked; the code below is the route without
    // it.
    if (SkinGUI* shop = skinGUI.Get()) return shop->GrantAndEquipSkin(id);
    PlayerSkinController* skins = skinSystem.Get();
    // The id is looked up before ownership is given, so an unknown skin is never recorded as
    // owned.
    if (!skins || !skins->GetSkinById(id)) return false;
    if (!skins->IsSkinOwned(id)) skins->OwnSkin(id, true, true);
    // The result is that of equipping, so claiming a skin that is already owned can still succeed.
    return skins->EquipSkin(id);
}

bool FreeGiftSystem::GrantSound(const std::string& id) {
    if (SoundGUI* shop = soundGUI.Get()) return shop->GrantAndEquipSound(id);
    SoundList* sounds = soundDatabase.Get();
    SaveSystem* save = saveSystem.Get();
    SoundData* sound = sounds ? sounds->GetSoundById(id) : nullptr;
    if (!sound || !save) return false;
    // The save has to be loaded before it is edited, so that the new sound is added to the
    // player's stored list.
    save->EnsureLoaded();
    ShopSaveDataQZL& shop = save->Data().shop;
    // The id is stored as the database spells it, and only if it is not there yet, so repeated
    // claims add no duplicates.
    if (!ContainsId(shop.ownedSoundIds, sound->ID)) shop.ownedSoundIds.push_back(sound->ID);
    shop.equippedSoundId = sound->ID;
    // The fields above were changed directly, so the save has to be told; Claim then writes it
    // through SaveIfDirty when set to.
    save->MarkDirty();
    return true;
}

bool FreeGiftSystem::GrantTrail(const std::string& id) {
    TrailSystem* trails = trailSystem.Get();
    return trails && trails->GrantAndEquipTrail(id);
}

// Ends the popup's turn. A repeated call returns at once, so PopupClosed is raised once per popup,
// and the flag is cleared first so that a listener can already ask for a new offer.
void FreeGiftSystem::NotifyGuiClosed() {
    if (!isShowingPopup) return;
    isShowingPopup = false;
    PopupClosed.Raise();
    if (rateCheckPending) {
        // Cleared before the call, so that one deferred request leads to one prompt.
        rateCheckPending = false;
        GameExtensions::CheckRateApp([] {});
    }
}

// These warnings appear only with debugLog on. Missing systems and failed world bindings go
// straight to Log::Error instead and are logged either way.
void FreeGiftSystem::Warn(const char* text) const {
    if (debugLog) Log::Warning("[InterstitialGiftSystemQZL] {}", text);
}

}  // namespace clackrun
