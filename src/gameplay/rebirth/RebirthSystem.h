#pragma once
// Trades the player's speed level for a permanent gain multiplier. The config's
// milestones say which level the next rebirth needs, how many ads pay it
// instead, and the total multiplier held after it. The system keeps the
// rebirth count (saved), sets the "rebirth" multiplier, and performs the
// rebirth: speed level back to the start, the player sent to the world's entry.
// A persistent service in the boot scene, bound by the world binding to the
// current world's stage, teleport and speed gain systems.
#include <string>

#include "engine/core/DesignerEvent.h"
#include "engine/core/Event.h"
#include "gameplay/rebirth/RebirthConfig.h"
#include "library/core/Singleton.h"

namespace clackrun {

class SpeedGainSystem;
class StageSystem;
class TeleportSystem;

class RebirthSystem final : public Singleton<RebirthSystem> {
public:
    static void Describe(Type<RebirthSystem>& type);

    static constexpr const char* MultiplierId = "rebirth";

    RebirthConfig* Config() const { return config.Get(); }
    int RebirthCount() const { return rebirthCount; }
    // The speed level now (not the highest ever reached); 1 without a speed system.
    int CurrentLevel() const;
    bool IsMax() const;
    // The next milestone's level; 0 at the end of the ladder.
    int RequiredLevel() const;
    // 1 before the first rebirth.
    float CurrentRebirthMultiplier() const;
    float NextRebirthMultiplier() const;
    bool CanRebirth() const;
    RebirthStatus CurrentStatus() const;

    // Keeps the old binding, with an error, when any is missing.
    void BindWorld(StageSystem* stage, TeleportSystem* teleport, SpeedGainSystem* speedGain);
    // Forgets the binding only when all three are the bound ones.
    void UnbindWorld(StageSystem* stage, TeleportSystem* teleport, SpeedGainSystem* speedGain);
    bool IsWorldBound() const;

    // The rebirth screen's main button: needs the level.
    bool TryRebirth();
    // After the skip ads were paid: ignores the level.
    bool SkipRebirth();
    // True when the rebirth was done; the trip home may still be refused.
    bool PerformRebirth(bool ignoreLevelRequirement);
    // Clamped to the ladder; no speed reset, no trip home.
    void SetRebirthCount(int value);
    // Raises the count to that milestone's position when below it (a portal's reward).
    bool EnsureMinimumMilestone(const std::string& milestoneId);

    // Code listeners; each is raised together with its authored twin below.
    Event<RebirthStatus> OnStatusChanged;
    Event<int> OnRebirthCountChanged;
    Event<> OnRebirthPerformed;
    Event<> OnRebirthFailed;

    DesignerEvent onStatusChanged;
    DesignerEvent onRebirthCountChanged;  // listeners get the new count
    DesignerEvent onRebirthPerformed;
    DesignerEvent onRebirthFailed;

    Ref<RebirthConfig> config;
    bool debugLog = false;
    int rebirthCount = 0;  // 0 to the number of milestones
    Ref<StageSystem> stageSystem;
    Ref<TeleportSystem> teleportSystem;
    Ref<SpeedGainSystem> speedGainSystem;

    void OnFirstFrame() override;

private:
    void LoadFromSave();
    void ApplyMultiplier();
    void RaiseStatusChanged();
    void RaiseCountChanged();
    void RaiseFailed();
    void WriteSave();
    int ClampCount(int value) const;
};

}  // namespace clackrun
