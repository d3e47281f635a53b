/*
 * Owns the list of unlocked treadmill IDs in the save and the one belt summoned under the player.
 * SetUp loads the save, moves old keys into it, adds default unlocks and broadcasts the result;
 * later save changes come in through HandleDataChanged and are broadcast the same way. Summoning
 * works only between BindWorld and UnbindWorld, which supply the player and the parent object. The
 * summon code, the trigger handlers and RemoveSummoned share the summoned references and flags, so
 * these must change together.
 */
#include "TreadmillSystem.h"

#include <algorithm>

#include "app/save/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/PreferenceStore.h"
#include "gameplay/world_objects/Treadmill.h"
#include "gameplay/world_objects/TreadmillData.h"
#include "library/core/PlayerPrefsExtension.h"
#include "player/PlayerController.h"
#include "player/PlayerMotor.h"

namespace clackrun {

namespace {
bool Blank(const std::string& id) {
    return Strings::Trim(id).empty();
}
}  // namespace

void TreadmillSystem::Describe(Type<TreadmillSystem>& type) {
    type.Base<Component>()
        .Field("catalog", &TreadmillSystem::catalog)
        .Field("summonedScale", &TreadmillSystem::summonedScale)
        .Field("debugLog", &TreadmillSystem::debugLog)
        .Action("SummonBestUnlocked", &TreadmillSystem::SummonFromAction)
        .Action("RemoveSummoned", &TreadmillSystem::RemoveSummoned);
}

void TreadmillSystem::SetUp() {
    Singleton<TreadmillSystem>::SetUp();
    if (!catalog) {
        Log::Error("[TreadmillSystem] Assign Catalog.");
        SetEnabled(false);
        return;
    }
    saveSystem = SaveSystem::Ins();
    if (!saveSystem) {
        Log::Error("[TreadmillSystem] SaveSystem is required.");
        return;
    }
    saveSystem->EnsureLoaded();
    saveSystem->DataChanged.AddOnce(*this, &TreadmillSystem::HandleDataChanged);

    // Unlocks kept in old single keys move into the save. The save is written
    // before any key goes, so a crash in between loses nothing.
    std::vector<std::string> migratedKeys;
    // Becomes true only if the list really grew, so a start with nothing new writes no save.
    bool appended = false;
    for (const Ref<TreadmillData>& entry : catalog->Datas) {
        TreadmillData* data = entry.Get();
        if (!data || Blank(data->ID)) continue;
        std::string key = LegacyKeyPrefix + data->ID;
        if (PlayerPrefsExtension::GetBool(key, false)) {
            appended |= AppendUnlocked(data->ID);
            // The key is queued even when its ID was already in the list, so a migration cut short
            // after the save was written still cleans up on the next start.
            migratedKeys.push_back(key);
        } else if (data->unlockedByDefault) {
            appended |= AppendUnlocked(data->ID);
        }
    }
    if (appended) {
        handlingChange = true;  // our own mark needs no second pass
        saveSystem->MarkDirty();
        handlingChange = false;
        saveSystem->SaveIfDirty();
    }
    if (!migratedKeys.empty()) {
        PreferenceStore& prefs = PreferenceStore::Current();
        for (const std::string& key : migratedKeys) prefs.DeleteKey(key);
        prefs.Flush();
    }
    // Listeners that subscribed before the save was loaded get their real state here.
    NotifyAllUnlockStates();
}

void TreadmillSystem::OnDestroy() {
    if (SaveSystem* save = saveSystem.Get()) save->DataChanged.RemoveAll(*this);
    Singleton<TreadmillSystem>::OnDestroy();
}

// Only the saved list counts: an entry with unlockedByDefault still reads as locked until its ID
// has been appended. Null data, a blank ID or no save system all read as locked.
bool TreadmillSystem::IsUnlocked(const TreadmillData* data) const {
    if (!data || Blank(data->ID) || !saveSystem) return false;
    const std::vector<std::string>& ids = saveSystem->Data().treadmills.unlockedIds;
    return std::find(ids.begin(), ids.end(), data->ID) != ids.end();
}

// Returns true only when the ID was new, which keeps the list free of duplicates. It does not mark
// the save dirty; the caller must do that on true.
bool TreadmillSystem::AppendUnlocked(const std::string& id) {
    if (!saveSystem) return false;
    std::vector<std::string>& ids = saveSystem->Data().treadmills.unlockedIds;
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return false;
    ids.push_back(id);
    return true;
}

void TreadmillSystem::Unlock(TreadmillData* data) {
    if (!data || Blank(data->ID)) {
        Log::Error("[TreadmillSystem] Cannot unlock treadmill with missing Data or ID.");
        return;
    }
    // A treadmill that is already unlocked stops here, with no second save mark and no event from
    // this call.
    if (!AppendUnlocked(data->ID)) return;
    saveSystem->MarkDirty();
    // Raised after the append, so a listener that calls IsUnlocked from its handler already gets
    // true.
    UnlockChanged.Raise(data, true);
}

bool TreadmillSystem::ApplyDefaultUnlocks() {
    if (!catalog) return false;
    bool appended = false;
    for (const Ref<TreadmillData>& entry : catalog->Datas) {
        TreadmillData* data = entry.Get();
        if (data && !Blank(data->ID) && data->unlockedByDefault) appended |= AppendUnlocked(data->ID);
    }
    return appended;
}

// Defaults are restored before the summoned belt is checked. If the save was reset to an empty
// list, a summoned belt that is unlocked by default therefore survives, while one that was earned
// is removed.
void TreadmillSystem::HandleDataChanged(SaveData&) {
    if (handlingChange) return;
    // Should this mark lead back into this handler, the nested pass finds the defaults present,
    // appends nothing and goes no deeper.
    if (ApplyDefaultUnlocks()) saveSystem->MarkDirty();
    if (summonedTreadmill && !IsUnlocked(summonedData.Get())) RemoveSummoned();
    NotifyAllUnlockStates();
}

void TreadmillSystem::NotifyAllUnlockStates() {
    if (!catalog) return;
    for (const Ref<TreadmillData>& entry : catalog->Datas) {
        TreadmillData* data = entry.Get();
        if (data && !Blank(data->ID)) UnlockChanged.Raise(data, IsUnlocked(data));
    }
}

TreadmillData* TreadmillSystem::GetBestUnlocked() const {
    if (!catalog) return nullptr;
    // Walks from the end, since later entries are better: with A, B and C in the catalog and A and
    // B unlocked, B is returned.
    for (auto it = catalog->Datas.rbegin(); it != catalog->Datas.rend(); ++it) {
        if (TreadmillData* data = it->Get(); data && IsUnlocked(data)) return data;
    }
    return nullptr;
}

// Every refusal comes before RemoveSummoned, so a failed summon leaves the current belt in place.
// After that point the old belt is gone and the new one is built, measured, aligned and only then
// given the player.
bool TreadmillSystem::SummonBestUnlocked() {
    if (Treadmill::HasPlayerInAnyTreadmill()) {
        if (debugLog) {
            Log::Info("[TreadmillSystem] Summon ignored because Player is already inside a treadmill Trigger Zone.");
        }
        return false;
    }
    TreadmillData* best = GetBestUnlocked();
    if (!best) {
        Log::Error("[TreadmillSystem] No unlocked treadmill exists in the Catalog.");
        return false;
    }
    Treadmill* templ = best->Template();
    if (!templ) {
        Log::Error("[TreadmillSystem] Treadmill Data '{}' has no object template.",
                   best->Name.empty() ? best->ID : best->Name);
        return false;
    }
    if (!templ->HasPlayerUsePoint()) {
        Log::Error("[TreadmillSystem] '{}' requires a player use point.", templ->Owner().Name());
        return false;
    }
    PlayerController* worldPlayer = player.Get();
    if (!worldPlayer || !summonedRoot) {
        Log::Error("[TreadmillSystem] Current World is not bound.");
        return false;
    }
    PlayerMotor* motor = worldPlayer->Motor();
    if (!motor || !motor->IsGrounded()) {
        Log::Warning("[TreadmillSystem] Treadmill can only be summoned while Player is grounded.");
        return false;
    }
    RemoveSummoned();

    glm::vec3 p = worldPlayer->GetTransform().Position();
    // Ground height is the bottom of the player's capsule; the transform's own height is only the
    // fallback when no capsule is found.
    float floor = p.y;
    if (CharacterController* capsule = worldPlayer->Owner().GetComponentInChildren<CharacterController>()) {
        floor = capsule->GetBounds().Min().y;
    }
    // Only the heading is taken over, so the belt stays level even if the player object is tilted.
    float yaw = worldPlayer->GetTransform().EulerAngles().y;

    summonedData = best;
    SceneObject& copy = SceneObject::Instantiate(templ->Owner(), glm::vec3(p.x, floor, p.z), Math::Euler(0, yaw, 0),
                                                 &summonedRoot->GetTransform());
    // Scale has to be set before the bounds and the use point are read, because both alignment
    // steps below rely on the final size.
    copy.GetTransform().SetLocalScale(summonedScale);
    Treadmill* belt = copy.GetComponent<Treadmill>();
    summonedTreadmill = belt;
    belt->BindWorld(worldPlayer, speedGainSystem.Get());
    belt->SetSummonedMode(true);
    PhysicsSystem::Current().SyncTransforms();

    Transform& t = copy.GetTransform();
    if (belt->HasPlacementBounds()) {
        // Lifts or lowers the belt until its underside meets the ground: with floor at 2.0 and the
        // belt's bottom at 1.7 it moves up by 0.3.
        t.Translate(glm::vec3(0, floor - belt->PlacementBottomY(), 0), true);
    } else {
        glm::vec3 at = t.Position();
        t.SetPosition(glm::vec3(at.x, floor, at.z));
    }
    glm::vec3 use = belt->PlayerUsePosition();
    // Slides the belt so its use point lies under the player: with the player at x 10 and the use
    // point at x 10.5 it moves by -0.5. Height is left as set above.
    t.Translate(glm::vec3(p.x - use.x, 0, p.z - use.z), true);
    // The belt has moved since the first sync, so physics must learn its final pose before the
    // player is placed on it.
    PhysicsSystem::Current().SyncTransforms();

    // Cleared before the handlers are attached, so an entry seen by the previous belt cannot count
    // for this one.
    summonedPlayerEntered = false;
    belt->PlayerEntered.Add(*this, &TreadmillSystem::HandleSummonedEntered);
    belt->PlayerExited.Add(*this, &TreadmillSystem::HandleSummonedExited);

    worldPlayer->PrepareForRelocation();
    // The use point is read again here, after both shifts, so the player lands on the belt's final
    // position.
    worldPlayer->Relocate(belt->PlayerUsePosition(), belt->PlayerUseRotation());
    worldPlayer->CompleteRelocation(false);
    if (debugLog) {
        glm::vec3 at = t.Position();
        Log::Info("[TreadmillSystem] Summoned '{}' at ({}, {}, {}).", best->ID, at.x, at.y, at.z);
    }
    return true;
}

void TreadmillSystem::HandleSummonedEntered(SceneObject&) {
    summonedPlayerEntered = true;
}

void TreadmillSystem::HandleSummonedExited(SceneObject&) {
    // An exit reported before any entry is ignored; otherwise the belt could vanish while the
    // player is still being put on it.
    if (summonedPlayerEntered) RemoveSummoned();
}

// Does nothing without a belt, so callers need not check. The references are cleared and the
// handlers detached before ForceClearPlayer and Destroy, so an exit event or a repeated call
// caused by those steps finds nothing left to remove.
void TreadmillSystem::RemoveSummoned() {
    Treadmill* belt = summonedTreadmill.Get();
    if (!belt || removingSummoned) return;
    removingSummoned = true;
    summonedTreadmill.Reset();
    summonedData.Reset();
    belt->PlayerEntered.RemoveAll(*this);
    belt->PlayerExited.RemoveAll(*this);
    summonedPlayerEntered = false;
    belt->ForceClearPlayer();
    SceneObject::Destroy(belt->Owner());
    removingSummoned = false;
}

// All three objects are required; if one is null the previous binding stays as it was. The old
// belt is removed while the old references are still set.
void TreadmillSystem::BindWorld(PlayerController* worldPlayer, SpeedGainSystem* worldSpeedGainSystem,
                                SceneObject* worldSummonedRoot) {
    if (!worldPlayer || !worldSpeedGainSystem || !worldSummonedRoot) {
        Log::Error("[TreadmillSystem] Player, SpeedGainSystem and Summoned Root are required for World binding.");
        return;
    }
    RemoveSummoned();
    player = worldPlayer;
    speedGainSystem = worldSpeedGainSystem;
    summonedRoot = worldSummonedRoot;
    Treadmill::BindScene(worldPlayer->Owner().GetScene(), worldPlayer, worldSpeedGainSystem);
}

void TreadmillSystem::UnbindWorld(PlayerController* worldPlayer, SpeedGainSystem* worldSpeedGainSystem,
                                  SceneObject* worldSummonedRoot) {
    // Acts only when all three match the current binding, so a world that unbinds late cannot tear
    // down the one bound after it. The null test is also needed because an unbound player would
    // equal a null argument, which is dereferenced below.
    if (!worldPlayer || player.Get() != worldPlayer || speedGainSystem.Get() != worldSpeedGainSystem ||
        summonedRoot.Get() != worldSummonedRoot) {
        return;
    }
    RemoveSummoned();
    Treadmill::UnbindScene(worldPlayer->Owner().GetScene(), worldPlayer, worldSpeedGainSystem);
    player.Reset();
    speedGainSystem.Reset();
    summonedRoot.Reset();
}

}  // namespace clackrun
