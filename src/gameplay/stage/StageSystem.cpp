/*
 * Tracks the player's stage in one world and mirrors it into the world's save record. Initialize
 * must succeed first: it fills the state through LoadState, and until then, as after Shutdown,
 * Progress returns null and area reports are dropped. Area reports and direct placement both end
 * in SetCurrentStage, which updates the stage, then the safe zone, then the visit record, and
 * raises StageChanged last. NotifyPlayerKilled shuts out area reports and the placement methods
 * let them in again.
 */
#include "StageSystem.h"

#include <algorithm>

#include "app/save/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "gameplay/stage/StageArea.h"
#include "gameplay/stage/StageDefinition.h"
#include "publisher/analytics/FirebaseLogger.h"

namespace clackrun {

void StageSystem::Describe(Type<StageSystem>& type) {
    type.Base<Component>()
        .Field("stageCatalog", &StageSystem::stageCatalog)
        .Field("initialStage", &StageSystem::initialStage)
        .Field("startInSafeZone", &StageSystem::startInSafeZone)
        .Field("debugLog", &StageSystem::debugLog)
        .Field("worldId", &StageSystem::worldId)
        .Field("currentStageIndex", &StageSystem::currentStageIndex)
        .Field("highestStageIndex", &StageSystem::highestStageIndex)
        .Field("deathStageIndex", &StageSystem::deathStageIndex)
        .Field("isInSafeZone", &StageSystem::isInSafeZone)
        .Field("isPlayerDead", &StageSystem::isPlayerDead)
        .Action("SetPlayerAtDefaultStage", &StageSystem::SetPlayerAtDefaultStage);
}

void StageSystem::SetUp() {
    if (!stageCatalog) {
        Log::Error("[StageSystem] Assign Stage Catalog.");
        SetEnabled(false);
    }
}

// Event handlers may reload the save document, so fetch the record again after raising an event
// rather than keep the pointer.
WorldStageProgressSaveDataQZL* StageSystem::Progress() const {
    SaveSystem* save = saveSystem.Get();
    if (!initialized || !save || worldId.empty()) return nullptr;
    return save->Data().stage.GetOrCreateWorld(worldId);
}

bool StageSystem::Initialize(std::string_view currentWorldId, SaveSystem* persistentSaveSystem) {
    if (!stageCatalog || !persistentSaveSystem || Strings::Trim(currentWorldId).empty()) {
        Log::Error("[StageSystem] World Id, Stage Catalog and SaveSystem are required.");
        return false;
    }
    worldId = std::string(Strings::Trim(currentWorldId));
    saveSystem = persistentSaveSystem;
    saveSystem->EnsureLoaded();
    // LoadState dereferences Progress() without a check, so the world id, the save system and this
    // flag must be set before it runs.
    initialized = true;
    LoadState();
    SetEnabled(true);
    return true;
}

void StageSystem::Shutdown() {
    initialized = false;
    saveSystem.Reset();
    worldId.clear();
}

StageDefinition* StageSystem::GetStageById(std::string_view stageId) const {
    return stageCatalog ? stageCatalog->GetStageById(stageId) : nullptr;
}
StageDefinition* StageSystem::GetStageByIndex(int stageIndex) const {
    return stageCatalog ? stageCatalog->GetStageByIndex(stageIndex) : nullptr;
}
StageDefinition* StageSystem::GetInitialStage() const {
    if (initialStage) return initialStage.Get();
    return stageCatalog ? stageCatalog->GetFirstStage() : nullptr;
}

std::string StageSystem::CurrentStageId() const {
    StageDefinition* stage = currentStage.Get();
    return stage ? stage->StageId() : std::string();
}

void StageSystem::LoadState() {
    WorldStageProgressSaveDataQZL& progress = *Progress();
    StageDefinition* initial = GetInitialStage();
    StageDefinition* current = GetStageById(progress.currentStageId);
    // An empty or unknown saved id, as in a new world or after a stage was removed, falls back to
    // the initial stage.
    if (!current) current = initial;
    currentStage = current;
    currentStageIndex = current ? current->stageIndex : 0;
    currentStageArea.Reset();
    isPlayerDead = false;
    areaReportsSuspended = false;
    isInSafeZone = startInSafeZone;
    deathStageIndex = currentStageIndex;

    // Finds the furthest stage from two sources, the saved highest id and the list of reached
    // stages. If the saved id names stage 2 and the list holds stages 1, 4 and 3, then 1 is passed
    // over, 4 replaces 2, and 3 is below the new reference, so the result is 4. Ids no longer in
    // the catalog are skipped.
    StageDefinition* candidate = GetStageById(progress.highestStageId);
    int reference = candidate ? candidate->stageIndex : currentStageIndex;
    for (const std::string& id : progress.firstReachedStageIds) {
        StageDefinition* reached = GetStageById(id);
        if (reached && reached->stageIndex > reference) {
            candidate = reached;
            reference = reached->stageIndex;
        }
    }
    StageDefinition* highest = candidate ? candidate : current;
    highestStageIndex = std::max(highest ? highest->stageIndex : 0, currentStageIndex);
    if (highest && Strings::Trim(progress.highestStageId).empty()) {
        progress.highestStageId = highest->StageId();
        saveSystem->MarkDirty();
    }
}

void StageSystem::ApplyArea(StageArea* area) {
    if (!initialized || !area || !area->StageDefinition() || isPlayerDead || areaReportsSuspended) return;
    SetCurrentStage(area->StageDefinition(), area, area->IsSafeZone(), true);
}

void StageSystem::StayInArea(StageArea* area) {
    if (!area || currentStageArea.Get() == area || currentStageArea.Get()) return;
    ApplyArea(area);
}

void StageSystem::ExitArea(StageArea* area) {
    // An area that is not the tracked one changes nothing on exit, so leaving an overlapping
    // neighbour does not end the safe zone. The current stage stays set between areas.
    if (!area || currentStageArea.Get() != area) return;
    currentStageArea.Reset();
    if (area->IsSafeZone()) SetSafeZone(false);
}

void StageSystem::SetCurrentStage(StageDefinition* stage, StageArea* source, bool safeZone, bool registerVisit) {
    if (!stage) return;
    // Compared before the fields below are overwritten; afterwards the test would always be false.
    bool changed = stage != currentStage.Get() || stage->stageIndex != currentStageIndex;
    currentStage = stage;
    currentStageArea = source;
    currentStageIndex = stage->stageIndex;
    // Comes after currentStage is set, because SetSafeZone records that stage as the last safe
    // one.
    SetSafeZone(safeZone);
    if (registerVisit) RegisterVisit(*stage);
    if (changed) StageChanged.Raise(stage);
    if (debugLog) {
        Log::Info("[StageSystem] {}: {} ({}), SafeZone={}.", worldId, stage->DisplayName(), stage->stageIndex,
                  isInSafeZone ? "True" : "False");
    }
}

void StageSystem::SetSafeZone(bool value) {
    if (value == isInSafeZone) return;
    isInSafeZone = value;
    if (value && currentStage) {
        WorldStageProgressSaveDataQZL* progress = Progress();
        if (progress && progress->lastSafeStageId != currentStage->StageId()) {
            progress->lastSafeStageId = currentStage->StageId();
            saveSystem->MarkDirty();
        }
    }
    SafeZoneChanged.Raise(value);
}

void StageSystem::SendStageEvent(const char* name, const StageDefinition& stage) const {
    if (FirebaseLogger* logger = FirebaseLogger::Ins()) {
        logger->LogEvent(name, std::vector<AnalyticsParameter>{{"world_id", worldId}, {"stage_id", stage.StageId()}});
    }
}

void StageSystem::RegisterVisit(StageDefinition& stage) {
    WorldStageProgressSaveDataQZL* progress = Progress();
    if (!progress) return;
    std::string id = stage.StageId();
    // Sent on each registered visit, also a repeated one, while first_reach_stage below is sent
    // only when the saved list lacks the id.
    SendStageEvent("reach_stage", stage);
    bool raised = false;
    if (stage.stageIndex > highestStageIndex) {
        highestStageIndex = stage.stageIndex;
        progress->highestStageId = id;
        raised = true;
        HighestStageChanged.Raise(highestStageIndex);
    }
    // The handler may have reloaded the document.
    progress = Progress();
    // Entering the stage the save already names writes nothing.
    bool changed = raised || progress->currentStageId != id;
    progress->currentStageId = id;
    auto& reached = progress->firstReachedStageIds;
    // Ignores case, as stage lookup does, so an id saved with other capitals is not listed twice.
    bool first = std::none_of(reached.begin(), reached.end(),
                              [&](const std::string& r) { return Strings::EqualsIgnoreCase(r, id); });
    if (first) {
        reached.push_back(id);
        SendStageEvent("first_reach_stage", stage);
    }
    // Going back from stage 3 to an already reached stage 2 marks the save dirty without writing
    // it here; a new highest stage or a first visit is written at once. The mark must come first,
    // since SaveIfDirty depends on it.
    if (changed || first) saveSystem->MarkDirty();
    if (raised || first) saveSystem->SaveIfDirty();
}

void StageSystem::NotifyPlayerKilled() {
    isPlayerDead = true;
    areaReportsSuspended = true;
    // The stage is copied here because the later placement moves currentStageIndex.
    deathStageIndex = std::max(currentStageIndex, 0);
    if (debugLog) Log::Info("[StageSystem] Player died at Stage {} in '{}'.", deathStageIndex, worldId);
}

void StageSystem::SetPlayerAtDefaultStage() {
    isPlayerDead = false;
    SetCurrentStage(GetInitialStage(), nullptr, startInSafeZone, true);
    // Lifted after the placement, so an area report made from a handler of its events is still
    // ignored and cannot replace the chosen stage.
    areaReportsSuspended = false;
}

void StageSystem::SetPlayerAtStage(int stageIndex, bool safeZone) {
    SetPlayerAtStage(GetStageByIndex(stageIndex), safeZone);
}

void StageSystem::SetPlayerAtStage(StageDefinition* stage, bool safeZone) {
    if (!stage) {
        Log::Error("[StageSystem] Target Stage is missing from this World catalog.");
        return;
    }
    isPlayerDead = false;
    SetCurrentStage(stage, nullptr, safeZone, true);
    areaReportsSuspended = false;
}

}  // namespace clackrun
