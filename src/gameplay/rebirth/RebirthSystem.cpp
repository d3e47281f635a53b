/*
 * Derives level requirement, status and multiplier from one stored number, the rebirth count, by
 * asking the config. A change of the count is clamped, pushed to the multiplier system and written
 * to the save before listeners hear of it, so they read state that is already applied. TryRebirth
 * and SkipRebirth share PerformRebirth, which also needs a bound world, while SetRebirthCount
 * changes the count alone. Without a config the queries fall back to neutral values that refuse a
 * rebirth.
 */
#include "gameplay/rebirth/RebirthSystem.h"

#include <algorithm>

#include "app/save/SaveSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "gameplay/multipliers/MultiplierSystem.h"
#include "gameplay/speed/SpeedGainSystem.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/stage/StageSystem.h"
#include "gameplay/teleport/TeleportSystem.h"
#include "publisher/analytics/FirebaseLogger.h"

namespace clackrun {

void RebirthSystem::Describe(Type<RebirthSystem>& type) {
    type.Base<Component>()
        .Field("config", &RebirthSystem::config)
        .Field("debugLog", &RebirthSystem::debugLog)
        .Field("rebirthCount", &RebirthSystem::rebirthCount)
        .Field("stageSystem", &RebirthSystem::stageSystem)
        .Field("teleportSystem", &RebirthSystem::teleportSystem)
        .Field("speedGainSystem", &RebirthSystem::speedGainSystem)
        .Field("onStatusChanged", &RebirthSystem::onStatusChanged)
        .Field("onRebirthCountChanged", &RebirthSystem::onRebirthCountChanged)
        .Field("onRebirthPerformed", &RebirthSystem::onRebirthPerformed)
        .Field("onRebirthFailed", &RebirthSystem::onRebirthFailed)
        .Action("SetRebirthCount", &RebirthSystem::SetRebirthCount);
}

void RebirthSystem::OnFirstFrame() {
    if (!config) {
        Log::Error("[RebirthSystem] Assign RebirthConfig.");
        SetEnabled(false);
        return;
    }
    // The count must be loaded before the multiplier is applied; otherwise the factor for count 0
    // would be pushed for a player who has already been reborn.
    LoadFromSave();
    ApplyMultiplier();
    RaiseStatusChanged();
}

int RebirthSystem::ClampCount(int value) const {
    // With 5 milestones, 7 becomes 5 and -2 becomes 0. Without a config the range shrinks to 0..0,
    // so the result is 0 whatever comes in.
    return std::clamp(value, 0, config ? config->MilestoneCount() : 0);
}

int RebirthSystem::CurrentLevel() const {
    SpeedSystem* speed = SpeedSystem::Ins();
    return speed ? speed->Level() : 1;
}

bool RebirthSystem::IsMax() const {
    // A missing config counts as the end of the ladder, which makes CanRebirth and PerformRebirth
    // refuse instead of reading a null config.
    return !config || config->IsMax(rebirthCount);
}

int RebirthSystem::RequiredLevel() const {
    return config ? config->GetRequiredLevelForNextRebirth(rebirthCount) : 0;
}

float RebirthSystem::CurrentRebirthMultiplier() const {
    return config ? config->GetMultiplier(rebirthCount) : 1.0f;
}

float RebirthSystem::NextRebirthMultiplier() const {
    return config ? config->GetNextMultiplier(rebirthCount) : 1.0f;
}

bool RebirthSystem::CanRebirth() const {
    // IsMax has to be asked as well: at the end of the ladder the required level is 0, which a
    // plain level comparison would accept.
    return !IsMax() && CurrentLevel() >= RequiredLevel();
}

RebirthStatus RebirthSystem::CurrentStatus() const {
    return RebirthStatus(rebirthCount, CurrentLevel(), RequiredLevel(), CurrentRebirthMultiplier(),
                         NextRebirthMultiplier(), IsMax());
}

void RebirthSystem::BindWorld(StageSystem* stage, TeleportSystem* teleport, SpeedGainSystem* speedGain) {
    if (!stage || !teleport || !speedGain) {
        Log::Error("[RebirthSystem] StageSystem, TeleportSystem and SpeedGainSystem are required for World binding.");
        return;
    }
    stageSystem = stage;
    teleportSystem = teleport;
    speedGainSystem = speedGain;
    RaiseStatusChanged();
}

void RebirthSystem::UnbindWorld(StageSystem* stage, TeleportSystem* teleport, SpeedGainSystem* speedGain) {
    // If the next world binds before the old one unbinds, the late call no longer matches and the
    // new binding survives. One differing pointer is enough to refuse.
    if (stageSystem.Get() != stage || teleportSystem.Get() != teleport || speedGainSystem.Get() != speedGain) return;
    stageSystem = nullptr;
    teleportSystem = nullptr;
    speedGainSystem = nullptr;
}

bool RebirthSystem::IsWorldBound() const {
    return stageSystem && teleportSystem && speedGainSystem;
}

bool RebirthSystem::TryRebirth() {
    return PerformRebirth(false);
}

bool RebirthSystem::SkipRebirth() {
    return PerformRebirth(true);
}

bool RebirthSystem::PerformRebirth(bool ignoreLevelRequirement) {
    // IsMax is tested on its own because the skip path bypasses CanRebirth. At level 3 with 10
    // required, SkipRebirth passes and TryRebirth fails; at the last milestone both fail.
    if (IsMax() || (!ignoreLevelRequirement && !CanRebirth())) {
        RaiseFailed();
        RaiseStatusChanged();
        return false;
    }
    // Checked before the first change, so a refusal here leaves count, speed and save as they
    // were.
    if (!IsWorldBound()) {
        Log::Error("[RebirthSystem] Current World is not bound.");
        RaiseFailed();
        return false;
    }
    // Read before the trip home, which may change the current stage; the analytics event reports
    // the stage the player left.
    std::string lastStageId = stageSystem->CurrentStageId();
    rebirthCount = ClampCount(rebirthCount + 1);
    ApplyMultiplier();
    if (SpeedSystem* speed = SpeedSystem::Ins()) speed->ResetProgression();
    speedGainSystem->ResetRuntimeGainState();
    WriteSave();
    // The rebirth stands even when the trip home cannot start.
    teleportSystem->TeleportToDefault(TeleportReason::Rebirth);
    if (FirebaseLogger* logger = FirebaseLogger::Ins()) {
        logger->LogEvent("player_rebirth", {AnalyticsParameter{"rebirth_count", int64_t{rebirthCount}},
                                            AnalyticsParameter{"last_stage_id", lastStageId}});
    }
    // Raised last, when count, multiplier, speed and save are done. A listener may therefore query
    // this system and get the values after the rebirth.
    RaiseCountChanged();
    OnRebirthPerformed.Raise();
    onRebirthPerformed.Invoke();
    RaiseStatusChanged();
    if (debugLog) {
        Log::Info("{}", Format::Composite("[RebirthSystem] Rebirth {0}, multiplier x{1:0.##}.", rebirthCount,
                                          CurrentRebirthMultiplier()));
    }
    return true;
}

void RebirthSystem::SetRebirthCount(int value) {
    // The events below are raised even when clamping leaves the count unchanged, so a listener
    // can't take them as proof of a new value.
    rebirthCount = ClampCount(value);
    ApplyMultiplier();
    WriteSave();
    RaiseCountChanged();
    RaiseStatusChanged();
}

bool RebirthSystem::EnsureMinimumMilestone(const std::string& milestoneId) {
    if (!config) {
        Log::Error("[RebirthSystem] RebirthConfig is required before applying a milestone reward.");
        return false;
    }
    int n = config->GetMilestoneCountById(milestoneId);
    if (n < 0) {
        Log::Error("[RebirthSystem] Milestone '{}' does not exist in RebirthConfig.", milestoneId);
        return false;
    }
    // Only ever raises the count: for a milestone at position 2, a count of 1 becomes 2 and a
    // count of 4 stays 4. Both cases return true, since the minimum holds.
    if (rebirthCount < n) SetRebirthCount(n);
    return true;
}

void RebirthSystem::LoadFromSave() {
    SaveSystem* save = SaveSystem::Ins();
    if (!save) return;
    save->EnsureLoaded();
    // The ladder may be shorter than when the save was written: a saved 8 with 5 milestones loads
    // as 5. The save itself isn't rewritten here.
    rebirthCount = ClampCount(save->Data().rebirth.rebirthCount);
}

void RebirthSystem::ApplyMultiplier() {
    // A factor of 1 leaves no entry.
    if (MultiplierSystem* multipliers = MultiplierSystem::Ins())
        multipliers->SetMultiplier(MultiplierId, CurrentRebirthMultiplier());
}

void RebirthSystem::RaiseStatusChanged() {
    OnStatusChanged.Raise(CurrentStatus());
    onStatusChanged.Invoke();
}

void RebirthSystem::RaiseCountChanged() {
    OnRebirthCountChanged.Raise(rebirthCount);
    onRebirthCountChanged.Invoke(ActionArgument{int64_t{rebirthCount}});
}

void RebirthSystem::RaiseFailed() {
    OnRebirthFailed.Raise();
    onRebirthFailed.Invoke();
}

void RebirthSystem::WriteSave() {
    SaveSystem* save = SaveSystem::Ins();
    if (!save) return;
    // The save is loaded before the count is put into it, so the change lands on the player's
    // existing data.
    save->EnsureLoaded();
    save->GetDataForWrite().rebirth.rebirthCount = rebirthCount;
    save->MarkDirty();
    save->SaveIfDirty();
}

}  // namespace clackrun
