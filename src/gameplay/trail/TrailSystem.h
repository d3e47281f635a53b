#pragma once
// Which trails the player owns and which one is worn, kept in the save
// document (with the old equipment record mirrored). The worn trail's factor
// joins the speed gain as the multiplier "equipment_trail", and its effect is
// shown by the bound world's trail visual. Trails come free, for Wins, for
// rewarded ads (which the caller pays) or as gifts; nothing takes one away.
//
// A persistent service in the boot scene; it reads the save once, on its
// first frame, and a world's trail visual is bound from the world binding to
// the world's unbinding. Ids are trimmed and compared ignoring case; an id
// outside the catalog makes a query false and an operation a no-op.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DesignerEvent.h"
#include "engine/core/Event.h"
#include "gameplay/trail/TrailData.h"
#include "library/core/Singleton.h"

namespace clackrun {

class TrailVisual;

class TrailSystem final : public Singleton<TrailSystem> {
public:
    static void Describe(Type<TrailSystem>& type);

    static constexpr const char* TrailMultiplierId = "equipment_trail";

    clackrun::TrailList* TrailList() const { return trailList.Get(); }
    const std::string& EquippedTrailId() const { return equippedTrailId; }
    bool IsWorldBound() const { return static_cast<bool>(visual); }
    TrailVisual* BoundVisual() const { return visual.Get(); }
    // In the order they became owned.
    const std::vector<std::string>& OwnedTrailIds() const { return ownedTrailIds; }

    bool IsOwned(std::string_view itemId) const;
    bool IsEquipped(std::string_view itemId) const;
    TrailData* GetItem(std::string_view itemId) const;
    TrailData* GetEquippedTrail() const;
    // The catalog's trails in order, in results (or a scratch list when null).
    std::vector<TrailData*>& GetTrailDatas(std::vector<TrailData*>* results = nullptr);
    bool CanAffordTrail(std::string_view itemId) const;

    // True when owned afterwards; spends the Wins price of a trail not owned.
    bool TryBuyTrail(std::string_view itemId);
    bool TryBuyAndEquipTrail(std::string_view itemId);
    // Makes a catalog trail owned (its price already paid), reported to analytics.
    void UnlockTrail(std::string_view itemId);
    bool EquipTrail(std::string_view itemId);
    // A gift: owned without analytics, then worn.
    bool GrantAndEquipTrail(std::string_view itemId);
    void UnequipTrail();

    void BindWorld(TrailVisual* worldVisual);
    void UnbindWorld(TrailVisual* worldVisual);

    // Reads the save, applies the default ownership and wears a valid trail.
    // Runs once; later calls do nothing.
    void Load();
    bool IsLoaded() const { return loaded; }

    // With the worn id, empty when none.
    Event<std::string> EquippedTrailChanged;
    // With the id that has just become owned.
    Event<std::string> OwnedTrailChanged;

    Ref<clackrun::TrailList> trailList;
    DesignerEvent onEquippedTrailChanged;  // listeners get the worn id
    bool debugLog = false;

    void OnFirstFrame() override;

private:
    static std::string Normalize(std::string_view id);
    bool OwnedContains(std::string_view normalizedId) const;
    bool AddOwned(std::string_view itemId, bool notify);
    void ApplyEquippedTrail();
    void RaiseEquipEvents();
    void WriteSave();

    std::vector<std::string> ownedTrailIds;  // trimmed, unique ignoring case
    std::vector<TrailData*> tempTrails;
    std::string equippedTrailId;
    Ref<TrailVisual> visual;
    bool loaded = false;
};

}  // namespace clackrun
