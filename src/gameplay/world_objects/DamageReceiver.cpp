/*
 * Keeps two things for each receiver: its place in one process-wide list, and the stage it stands
 * on. The stage setters write the definition, the index and the safe zone flag together, so
 * readers see one consistent stage.
 */
#include "DamageReceiver.h"

#include <algorithm>

#include "gameplay/stage/StageArea.h"
#include "gameplay/stage/StageDefinition.h"

namespace clackrun {

void DamageReceiver::Describe(Type<DamageReceiver>& type) {
    type.Base<Component>()
        .Field("currentStageArea", &DamageReceiver::currentStageArea)
        .Field("currentStage", &DamageReceiver::currentStage)
        .Field("currentStageIndex", &DamageReceiver::currentStageIndex)
        .Field("inSafeZone", &DamageReceiver::inSafeZone);
}

// The list is created on first use, so it exists whichever receiver registers first.
std::vector<DamageReceiver*>& DamageReceiver::ActiveReceivers() {
    static std::vector<DamageReceiver*> receivers;
    return receivers;
}

DamageReceiver::~DamageReceiver() {
    UnregisterReceiver();
}

int DamageReceiver::CurrentStageIndex() const {
    StageDefinition* stage = currentStage.Get();
    return stage ? stage->stageIndex : currentStageIndex;
}

void DamageReceiver::RegisterReceiver() {
    auto& list = ActiveReceivers();
    // Registering twice leaves a single entry, so one removal is enough.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void DamageReceiver::UnregisterReceiver() {
    std::erase(ActiveReceivers(), this);
}

void DamageReceiver::SetStage(StageArea& area) {
    currentStageArea = area;
    currentStage = area.StageDefinition();
    currentStageIndex = area.StageIndex();
    inSafeZone = area.IsSafeZone();
}

// Forgets the area, so a later ClearStageArea from the area left behind does not wipe this stage.
void DamageReceiver::SetStage(StageDefinition& stage, bool safeZone) {
    currentStageArea.Reset();
    currentStage = stage;
    currentStageIndex = stage.stageIndex;
    inSafeZone = safeZone;
}

void DamageReceiver::SetStageRuntimeData(StageDefinition* stage, int stageIndex, bool safeZone) {
    currentStage = stage;
    // The index passed in counts only without a definition.
    currentStageIndex = stage ? stage->stageIndex : stageIndex;
    inSafeZone = safeZone;
}

// Zones may overlap: after entering B while still in A, the late exit from A no longer matches and
// B's stage stays.
void DamageReceiver::ClearStageArea(StageArea* area) {
    if (area && currentStageArea.Get() == area) ClearStage();
}

void DamageReceiver::ClearStage() {
    currentStageArea.Reset();
    currentStage.Reset();
    inSafeZone = false;
    currentStageIndex = -1;
}

}  // namespace clackrun
