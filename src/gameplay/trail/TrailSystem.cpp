/*
 * Keeps the owned ids and the worn id in memory and passes changes on to the save, the multiplier
 * system, the bound visual and listeners. Load fills that state from the save before the other
 * operations build on it. Operations look the requested id up in the catalog first and go on with
 * the catalog's own spelling. ApplyEquippedTrail pushes the worn trail's effects outwards, and
 * RaiseEquipEvents and WriteSave complete a change of what is worn.
 */
#include "TrailSystem.h"

#include <algorithm>

#include "app/save/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/multipliers/MultiplierSystem.h"
#include "gameplay/trail/TrailVisual.h"
#include "publisher/analytics/FirebaseLogger.h"

namespace clackrun {

void TrailSystem::Describe(Type<TrailSystem>& type) {
    type.Base<Component>()
        .Field("trailList", &TrailSystem::trailList)
        .Field("onEquippedTrailChanged", &TrailSystem::onEquippedTrailChanged)
        .Field("debugLog", &TrailSystem::debugLog)
        .Action("UnequipTrail", &TrailSystem::UnequipTrail);
}

// Trims but keeps the case, so ids must still be compared with EqualsIgnoreCase, not ==.
std::string TrailSystem::Normalize(std::string_view id) {
    return std::string(Strings::Trim(id));
}

void TrailSystem::OnFirstFrame() {
    Load();
}

void TrailSystem::Load() {
    if (loaded) return;
    // Set before the work starts, so a missing catalog is reported once and not retried, and a
    // call made from a listener during loading returns at once.
    loaded = true;
    if (!trailList) {
        Log::Error("[TrailSystem] Assign Trail List.");
        SetEnabled(false);
        return;
    }
    SaveSystem* save = SaveSystem::Ins();
    if (save) save->EnsureLoaded();

    ownedTrailIds.clear();
    equippedTrailId.clear();
    if (save) {
        const TrailSaveDataQZL& saved = save->Data().trails;
        for (const std::string& id : saved.ownedTrailIds) {
            std::string normalized = Normalize(id);
            // Blank ids and repeats are dropped and the first spelling stays: " Fire" and "fire"
            // leave just "Fire". Ids the catalog lacks are kept here.
            if (!normalized.empty() && !OwnedContains(normalized)) ownedTrailIds.push_back(std::move(normalized));
        }
        equippedTrailId = Normalize(saved.equippedTrailId);
    }

    bool changed = false;
    for (const Ref<TrailData>& entry : trailList->Datas) {
        TrailData* trail = entry.Get();
        // Free means no Wins cost and no ads: a trail at cost 0 with requiredAds 2 is not granted.
        if (!trail || BigNumber::Zero() < trail->WinsCost() || trail->requiredAds > 0) continue;
        std::string id = Normalize(trail->ID);
        if (!id.empty() && !OwnedContains(id)) {
            ownedTrailIds.push_back(std::move(id));
            changed = true;
        }
    }

    // Checked after the free trails are granted, so a saved id that has just become owned this way
    // still counts as valid.
    if (!equippedTrailId.empty() && (!GetItem(equippedTrailId) || !IsOwned(equippedTrailId))) {
        equippedTrailId.clear();
        changed = true;
    }
    // Picks the first owned trail in catalog order, not in order of ownership. An empty id from
    // the save comes through here as well as one rejected above.
    if (equippedTrailId.empty()) {
        for (const Ref<TrailData>& entry : trailList->Datas) {
            if (TrailData* trail = entry.Get(); trail && IsOwned(trail->ID)) {
                equippedTrailId = trail->ID;
                changed = true;
                break;
            }
        }
    }

    // Both run even when the save was already in order, since the multiplier and the listeners
    // need the starting state. The factor is set before the events, so a listener that reads it
    // sees the new one.
    ApplyEquippedTrail();
    RaiseEquipEvents();
    if (changed) WriteSave();
}

bool TrailSystem::OwnedContains(std::string_view normalizedId) const {
    return std::any_of(ownedTrailIds.begin(), ownedTrailIds.end(),
                       [&](const std::string& id) { return Strings::EqualsIgnoreCase(id, normalizedId); });
}

bool TrailSystem::IsOwned(std::string_view itemId) const {
    std::string id = Normalize(itemId);
    return !id.empty() && OwnedContains(id);
}

bool TrailSystem::IsEquipped(std::string_view itemId) const {
    std::string id = Normalize(itemId);
    return !id.empty() && Strings::EqualsIgnoreCase(id, equippedTrailId);
}

// Null for an unknown id or without a catalog; callers treat both alike and do nothing.
TrailData* TrailSystem::GetItem(std::string_view itemId) const {
    return trailList ? trailList->GetTrailById(itemId) : nullptr;
}

TrailData* TrailSystem::GetEquippedTrail() const {
    return GetItem(equippedTrailId);
}

// With null results the reference is to the shared scratch list, which the next such call
// overwrites, so callers should not hold on to it.
std::vector<TrailData*>& TrailSystem::GetTrailDatas(std::vector<TrailData*>* results) {
    std::vector<TrailData*>& list = results ? *results : tempTrails;
    list.clear();
    if (trailList) trailList->GetTrails(list);
    return list;
}

bool TrailSystem::CanAffordTrail(std::string_view itemId) const {
    TrailData* trail = GetItem(itemId);
    if (!trail) return false;
    // Owned and free trails count as affordable even when there is no WinsSystem; it is needed
    // just for a cost above zero.
    if (IsOwned(trail->ID)) return true;
    WinsSystem* wins = WinsSystem::Ins();
    BigNumber cost = trail->WinsCost();
    if (cost <= BigNumber::Zero()) return true;
    return wins && wins->CanSpend(cost);
}

// True only when the trail has just become owned; blank and already owned ids give false, which is
// how callers log an unlock once. The save is written before the event, so listeners find it up to
// date.
bool TrailSystem::AddOwned(std::string_view itemId, bool notify) {
    std::string id = Normalize(itemId);
    if (id.empty() || OwnedContains(id)) return false;
    ownedTrailIds.push_back(id);
    WriteSave();
    if (notify) OwnedTrailChanged.Raise(id);
    if (debugLog) Log::Info("[TrailSystem] Owned trail: {}", id);
    return true;
}

void TrailSystem::UnlockTrail(std::string_view itemId) {
    TrailData* trail = GetItem(itemId);
    if (!trail || !AddOwned(trail->ID, true)) return;
    if (FirebaseLogger* logger = FirebaseLogger::Ins()) {
        logger->LogEvent("unlock_trail", AnalyticsParameter{"id", std::string(itemId)});
    }
}

bool TrailSystem::TryBuyTrail(std::string_view itemId) {
    TrailData* trail = GetItem(itemId);
    if (!trail) return false;
    // Tested before any spending, so buying an owned trail again succeeds without a charge.
    if (IsOwned(trail->ID)) return true;
    BigNumber cost = trail->WinsCost();
    if (BigNumber::Zero() < cost) {
        WinsSystem* wins = WinsSystem::Ins();
        // A failed payment leaves before ownership changes, so nothing needs undoing.
        if (!wins || !wins->TrySpend(cost)) return false;
    }
    if (AddOwned(trail->ID, true)) {
        if (FirebaseLogger* logger = FirebaseLogger::Ins()) {
            logger->LogEvent("unlock_trail", AnalyticsParameter{"id", trail->ID});
        }
    }
    return true;
}

bool TrailSystem::TryBuyAndEquipTrail(std::string_view itemId) {
    return TryBuyTrail(itemId) && EquipTrail(itemId);
}

bool TrailSystem::EquipTrail(std::string_view itemId) {
    TrailData* trail = GetItem(itemId);
    if (!trail || !IsOwned(trail->ID)) return false;
    // Wearing the worn trail again refreshes the multiplier and visual but writes no save and
    // raises no event.
    if (IsEquipped(trail->ID)) {
        ApplyEquippedTrail();
        return true;
    }
    equippedTrailId = trail->ID;
    ApplyEquippedTrail();
    WriteSave();
    RaiseEquipEvents();
    return true;
}

bool TrailSystem::GrantAndEquipTrail(std::string_view itemId) {
    TrailData* trail = GetItem(itemId);
    if (!trail) return false;
    // The result is ignored on purpose: a trail that was already owned must still be worn.
    AddOwned(trail->ID, true);
    return EquipTrail(trail->ID);
}

void TrailSystem::UnequipTrail() {
    if (equippedTrailId.empty()) return;
    equippedTrailId.clear();
    ApplyEquippedTrail();
    WriteSave();
    RaiseEquipEvents();
}

void TrailSystem::BindWorld(TrailVisual* worldVisual) {
    if (!worldVisual) {
        Log::Error("[TrailSystem] Cannot bind a missing TrailVisual.");
        return;
    }
    if (visual.Get() != worldVisual) {
        // The old visual has to drop its effect before the reference moves on, as nothing here
        // could reach it afterwards. Binding the same visual again skips this and just reapplies
        // the trail.
        if (TrailVisual* old = visual.Get()) old->ClearTrail();
        visual = worldVisual;
    }
    ApplyEquippedTrail();
}

void TrailSystem::UnbindWorld(TrailVisual* worldVisual) {
    // Only the visual bound now can unbind, so a late call from a previous world leaves the new
    // one alone. The multiplier stays as it is.
    if (!worldVisual || visual.Get() != worldVisual) return;
    worldVisual->ClearTrail();
    visual.Reset();
}

void TrailSystem::ApplyEquippedTrail() {
    TrailData* trail = GetEquippedTrail();
    if (MultiplierSystem* multipliers = MultiplierSystem::Ins()) {
        // A bonus of 1 or less is removed, not stored: 1.5 sets the factor, 1 takes it away.
        // Wearing nothing goes the same way.
        if (!trail || trail->MultiplierBonus() <= 1) {
            multipliers->RemoveMultiplier(TrailMultiplierId);
        } else {
            multipliers->SetMultiplier(TrailMultiplierId, trail->MultiplierBonus());
        }
    }
    // A null template clears the shown effect. With no world bound the multiplier above is still
    // kept current.
    if (TrailVisual* bound = visual.Get()) bound->SetTrailVisual(trail ? trail->VisualTemplate() : nullptr);
}

void TrailSystem::RaiseEquipEvents() {
    EquippedTrailChanged.Raise(equippedTrailId);
    onEquippedTrailChanged.Invoke(ActionArgument{equippedTrailId});
    if (debugLog) Log::Info("[TrailSystem] Equipped trail: {}", equippedTrailId.empty() ? "None" : equippedTrailId);
}

void TrailSystem::WriteSave() {
    SaveSystem* save = SaveSystem::Ins();
    if (!save) return;
    SaveData& data = save->GetDataForWrite();
    data.trails.ownedTrailIds = ownedTrailIds;
    data.trails.equippedTrailId = equippedTrailId;
    data.trails.migratedFromEquipment = true;
    // The equipment record's lists are replaced whole, so the two records agree after each write.
    data.equipment.ownedItemIds = data.trails.ownedTrailIds;
    data.equipment.equippedTrailId = equippedTrailId;
    save->SaveIfDirty();
}

}  // namespace clackrun
