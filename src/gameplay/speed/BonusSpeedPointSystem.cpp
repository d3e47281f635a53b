/*
 * Keeps two tier ids, the one the player chose and the one in force, and derives the second from
 * the first and the Wins balance. Initialize checks the setup, loads the choice, resolves the
 * tier, then binds podiums and the balance event; Shutdown undoes the bindings. After that, a
 * balance change or a selection leads to new ids first and then events and podium refreshes, so
 * listeners read the new state. Only a selection by the player is written to the save.
 */
#include "BonusSpeedPointSystem.h"

#include <unordered_set>

#include "app/numbers/NumberFormatter.h"
#include "app/save/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/speed/BonusSpeedPointConfig.h"
#include "gameplay/world_objects/BonusPodium.h"

namespace clackrun {

void BonusSpeedPointSystem::Describe(Type<BonusSpeedPointSystem>& type) {
    type.Base<Component>()
        .Field("speedPointConfig", &BonusSpeedPointSystem::speedPointConfig)
        .Field("podiums", &BonusSpeedPointSystem::podiums)
        .Field("initialTierId", &BonusSpeedPointSystem::initialTierId)
        .Field("debugLog", &BonusSpeedPointSystem::debugLog)
        .Field("savedTierId", &BonusSpeedPointSystem::savedTierId)
        .Field("effectiveTierId", &BonusSpeedPointSystem::effectiveTierId)
        .Action("ForceRefreshEffectiveTier", &BonusSpeedPointSystem::ForceRefreshEffectiveTier);
}

// The bindings are released before the base class handles the destruction, while this object's own
// members are still alive.
void BonusSpeedPointSystem::OnDestroy() {
    Shutdown();
    Singleton<BonusSpeedPointSystem>::OnDestroy();
}

const WinsSpeedBonusEntry* BonusSpeedPointSystem::SavedTier() const {
    return speedPointConfig ? speedPointConfig->GetEntry(savedTierId) : nullptr;
}
const WinsSpeedBonusEntry* BonusSpeedPointSystem::EffectiveTier() const {
    return speedPointConfig ? speedPointConfig->GetEntry(effectiveTierId) : nullptr;
}

BigNumber BonusSpeedPointSystem::CurrentWins() const {
    return winsSystem ? winsSystem->CurrentWins() : BigNumber::Zero();
}

BigNumber BonusSpeedPointSystem::CurrentBaseSpeedPoint() const {
    const WinsSpeedBonusEntry* tier = EffectiveTier();
    return tier ? tier->BaseSpeedPoint() : BigNumber(1.0);
}

// Also answers before Initialize: the balance then reads as zero, so only tiers that need no Wins
// count as unlocked. CanSelectTier adds the initialized check on top.
bool BonusSpeedPointSystem::IsUnlocked(std::string_view tierId) const {
    return speedPointConfig && speedPointConfig->IsUnlocked(tierId, CurrentWins());
}

bool BonusSpeedPointSystem::CanSelectTier(std::string_view tierId) const {
    return initialized && speedPointConfig && speedPointConfig->GetEntry(tierId) && IsUnlocked(tierId);
}

bool BonusSpeedPointSystem::ValidateSetup() {
    if (!speedPointConfig) {
        Log::Error("[BonusSpeedPointSystem] Assign Bonus Speed Point Config.");
        return false;
    }
    if (speedPointConfig->Count() == 0) {
        Log::Error("[BonusSpeedPointSystem] Bonus Speed Point Config has no tiers.");
        return false;
    }
    // Ids are lowered before the duplicate check because the config lookup ignores case: "Tier_02"
    // and "tier_02" on two podiums would stand for the same tier.
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < podiums.size(); ++i) {
        BonusPodium* podium = podiums[i].Get();
        if (!podium) {
            Log::Error("[BonusSpeedPointSystem] Podiums contains a missing reference at index {}.", i);
            return false;
        }
        std::string id = podium->TierId();
        if (!seen.insert(Strings::ToLower(id)).second) {
            Log::Error("[BonusSpeedPointSystem] Duplicate podium Tier Id '{}'.", id);
            return false;
        }
        if (!speedPointConfig->GetEntry(id)) {
            Log::Error("[BonusSpeedPointSystem] Podium tier '{}' is missing from Config '{}'.", id,
                       speedPointConfig->Name());
            return false;
        }
    }
    return true;
}

bool BonusSpeedPointSystem::Initialize(WinsSystem* sharedWinsSystem, SaveSystem* sharedSaveSystem) {
    bool ok = ValidateSetup();
    if (ok && (!sharedWinsSystem || !sharedSaveSystem)) {
        Log::Error("[BonusSpeedPointSystem] WinsSystem and SaveSystem are required.");
        ok = false;
    }
    if (!ok) {
        SetEnabled(false);
        return false;
    }
    // Initialize may run again on a bound system. The old event handler and podiums must be
    // released while winsSystem still refers to the old service, so this comes before the new
    // references are stored.
    Shutdown();
    winsSystem = sharedWinsSystem;
    saveSystem = sharedSaveSystem;
    // Needs both services in place: it reads the save, and a blank choice falls back on a default
    // that depends on the current balance.
    LoadSavedSelection();
    // Resolved silently, because the podiums are not bound yet. NotifyEffectiveState sends the
    // first events below, once initialized is true, so a listener that calls CanSelectTier in
    // response is not turned away for that reason.
    ResolveEffectiveTier(false);
    BindPodiums();
    Subscribe();
    initialized = true;
    SetEnabled(true);
    NotifyEffectiveState();
    if (debugLog) {
        Log::Info("[BonusSpeedPointSystem] Initialized. Saved='{}', Effective='{}', Base={}.", savedTierId,
                  effectiveTierId, NumberFormatter::Short(CurrentBaseSpeedPoint(), 1));
    }
    return true;
}

// Unsubscribe reaches the event through winsSystem, so the references are reset last. The two tier
// ids are kept, which means EffectiveTier can still answer afterwards, while CurrentWins falls
// back to zero.
void BonusSpeedPointSystem::Shutdown() {
    Unsubscribe();
    UnbindPodiums();
    winsSystem.Reset();
    saveSystem.Reset();
    initialized = false;
}

// A blank saved id is replaced in memory only; nothing is written here. An id that the config does
// not hold is kept as it is, and ResolveEffectiveTier then picks another tier to be in force.
void BonusSpeedPointSystem::LoadSavedSelection() {
    saveSystem->EnsureLoaded();
    std::string_view saved = Strings::Trim(saveSystem->Data().economy.selectedWinsSpeedBonusTierId);
    savedTierId = saved.empty() ? ResolveInitialTierId() : std::string(saved);
}

// Tries the configured initial tier if the balance reaches it, then the best unlocked tier, then
// the first entry even though it is locked. Empty only without a config or without entries.
std::string BonusSpeedPointSystem::ResolveInitialTierId() const {
    if (!speedPointConfig) return {};
    BigNumber wins = CurrentWins();
    const WinsSpeedBonusEntry* initial = speedPointConfig->GetEntry(initialTierId);
    if (initial && wins >= initial->RequiredWins()) return initial->Id();
    if (const WinsSpeedBonusEntry* best = speedPointConfig->GetBestUnlocked(wins)) return best->Id();
    if (!speedPointConfig->entries.empty()) return speedPointConfig->entries.front().Id();
    return {};
}

// Never touches savedTierId, which is what lets the choice come back. With tiers at 0, 100 and 500
// and the 500 tier saved, a balance falling from 600 to 250 puts the 100 tier in force; at 500 or
// more the saved tier returns.
void BonusSpeedPointSystem::ResolveEffectiveTier(bool notify) {
    std::string old = effectiveTierId;
    const WinsSpeedBonusEntry* candidate = nullptr;
    if (speedPointConfig) {
        BigNumber wins = CurrentWins();
        candidate = speedPointConfig->GetEntry(savedTierId);
        if (!candidate || !(wins >= candidate->RequiredWins())) candidate = speedPointConfig->GetBestUnlocked(wins);
    }
    // With no candidate the balance reaches no tier at all, so the fallback ends at the first
    // entry and its base points are paid although it is locked.
    effectiveTierId = candidate ? candidate->Id() : ResolveInitialTierId();
    if (!notify) return;
    if (!Strings::EqualsIgnoreCase(effectiveTierId, old)) {
        NotifyEffectiveState();
    } else {
        // The tier in force is the same, but the balance may have crossed another tier's
        // requirement, so lock states and podium views still need an update.
        UnlockStateChanged.Raise();
        RefreshAllPodiums();
    }
}

void BonusSpeedPointSystem::NotifyEffectiveState() {
    // Both events carry the same pointer into the config's entries, or null when the effective id
    // matches no entry.
    EffectiveTierChanged.Raise(EffectiveTier());
    SelectedTierChanged.Raise(EffectiveTier());
    UnlockStateChanged.Raise();
    RefreshAllPodiums();
    if (debugLog) {
        Log::Info("[BonusSpeedPointSystem] Effective tier='{}' from saved='{}', Wins={}, Base={}.", effectiveTierId,
                  savedTierId, NumberFormatter::Short(CurrentWins(), 1),
                  NumberFormatter::Short(CurrentBaseSpeedPoint(), 1));
    }
}

// Stores the config's spelling of the id, not the caller's. Saved and effective ids are compared
// separately: if the 500 tier is saved but the 100 tier is in force, picking the 100 tier changes
// the save and raises SavedTierChanged, yet raises no effective-tier event.
bool BonusSpeedPointSystem::TrySelectTier(std::string_view tierId) {
    if (!CanSelectTier(tierId)) return false;
    std::string id = speedPointConfig->GetEntry(tierId)->Id();
    bool savedChanged = !Strings::EqualsIgnoreCase(id, savedTierId);
    std::string old = effectiveTierId;
    // Both ids are set before any event goes out, so a handler that reads them back sees the new
    // selection.
    savedTierId = id;
    effectiveTierId = id;
    if (savedChanged) {
        WriteSave();
        SavedTierChanged.Raise(savedTierId);
    }
    if (Strings::EqualsIgnoreCase(effectiveTierId, old)) {
        UnlockStateChanged.Raise();
        RefreshAllPodiums();
    } else {
        NotifyEffectiveState();
    }
    if (debugLog) {
        Log::Info("[BonusSpeedPointSystem] Player selected '{}'. Base={}.", savedTierId,
                  NumberFormatter::Short(CurrentBaseSpeedPoint(), 1));
    }
    return true;
}

void BonusSpeedPointSystem::ForceRefreshEffectiveTier() {
    if (initialized) ResolveEffectiveTier(true);
}

void BonusSpeedPointSystem::RefreshAllPodiums() {
    for (const Ref<BonusPodium>& podium : podiums) {
        if (BonusPodium* p = podium.Get()) p->RefreshView();
    }
}

void BonusSpeedPointSystem::BindPodiums() {
    for (const Ref<BonusPodium>& podium : podiums) {
        if (BonusPodium* p = podium.Get()) p->Initialize(this);
    }
}

void BonusSpeedPointSystem::UnbindPodiums() {
    for (const Ref<BonusPodium>& podium : podiums) {
        if (BonusPodium* p = podium.Get()) p->Shutdown(this);
    }
}

// The flag makes a repeated call harmless and tells Unsubscribe whether there is a handler to
// remove.
void BonusSpeedPointSystem::Subscribe() {
    if (subscribed || !winsSystem) return;
    winsSystem->WinsChanged.AddOnce(*this, &BonusSpeedPointSystem::HandleWinsChanged);
    subscribed = true;
}

void BonusSpeedPointSystem::Unsubscribe() {
    if (!subscribed) return;
    if (WinsSystem* wins = winsSystem.Get()) wins->WinsChanged.Remove(*this, &BonusSpeedPointSystem::HandleWinsChanged);
    // Cleared even when the Wins service is already gone, so that a later Initialize can subscribe
    // again.
    subscribed = false;
}

// The passed balance is ignored; the resolver reads the current one from the service.
void BonusSpeedPointSystem::HandleWinsChanged(BigNumber) {
    if (initialized) ResolveEffectiveTier(true);
}

// Reached only from TrySelectTier, so a tier lost by spending Wins does not overwrite the player's
// choice.
void BonusSpeedPointSystem::WriteSave() {
    if (!saveSystem) return;
    saveSystem->GetDataForWrite().economy.selectedWinsSpeedBonusTierId = savedTierId;
    saveSystem->SaveIfDirty();
}

}  // namespace clackrun
