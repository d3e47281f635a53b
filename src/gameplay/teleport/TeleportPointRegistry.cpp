/*
 * Turns a list of entries written in the scene into answers to "where does a jump to this stage
 * land". Rebuild maps a stage to the position of its first entry that has a point, and lookups by
 * stage go through that map. Lookups by stage index and the list for the screen scan stageEntries
 * directly. The map holds positions in stageEntries, so Rebuild must run again after that list is
 * changed.
 */
#include "TeleportPointRegistry.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "gameplay/stage/StageDefinition.h"
#include "gameplay/teleport/TeleportPoint.h"

namespace clackrun {

void StageTeleportEntry::Describe(Type<StageTeleportEntry>& type) {
    using E = StageTeleportEntry;
    type.Field("legacyStage", &E::legacyStage)
        .Field("destinationPoint", &E::destinationPoint)
        .Field("visibleInGui", &E::visibleInGui)
        .Field("unlockedByDefault", &E::unlockedByDefault)
        .Field("winsCost", &E::winsCost)
        .Field("requiredAds", &E::requiredAds);
}

StageDefinition* StageTeleportEntry::Stage() const {
    if (TeleportPoint* point = destinationPoint.Get(); point && point->Stage()) return point->Stage();
    return legacyStage.Get();
}

int StageTeleportEntry::StageIndex() const {
    StageDefinition* stage = Stage();
    return stage ? stage->stageIndex : -1;
}

void TeleportPointRegistry::Describe(Type<TeleportPointRegistry>& type) {
    type.Base<Component>()
        .Field("stageEntries", &TeleportPointRegistry::stageEntries)
        .Field("debugLog", &TeleportPointRegistry::debugLog)
        .Action("Rebuild", &TeleportPointRegistry::Rebuild);
}

void TeleportPointRegistry::OnCreate() {
    Rebuild();
}

void TeleportPointRegistry::Rebuild() {
    entriesByStage.clear();
    for (size_t i = 0; i < stageEntries.size(); ++i) {
        const StageTeleportEntry& entry = stageEntries[i];
        StageDefinition* stage = entry.Stage();
        if (!entry.DestinationPoint() || !stage) continue;
        // try_emplace leaves an existing key alone, which is what makes the first usable entry
        // win. An entry without a point was skipped above, so it does not block a later one of the
        // same stage.
        entriesByStage.try_emplace(stage, i);
    }
    if (debugLog) Log::Info("[TeleportPointRegistry] {} stages have a destination.", entriesByStage.size());
}

void TeleportPointRegistry::RebuildIfEmpty() {
    // Covers a lookup that comes before OnCreate has filled the map.
    if (entriesByStage.empty() && !stageEntries.empty()) Rebuild();
}

const StageTeleportEntry* TeleportPointRegistry::GetEntry(const StageDefinition* stage) {
    if (!stage) return nullptr;
    RebuildIfEmpty();
    auto it = entriesByStage.find(stage);
    // The position can lie past the end when stageEntries has shrunk since the last Rebuild.
    if (it == entriesByStage.end() || it->second >= stageEntries.size()) return nullptr;
    return &stageEntries[it->second];
}

const StageTeleportEntry* TeleportPointRegistry::GetEntry(int stageIndex) {
    RebuildIfEmpty();
    int index = std::max(0, stageIndex);
    // Unlike the lookup by stage, this scan also accepts an entry without a point.
    for (const StageTeleportEntry& entry : stageEntries) {
        if (entry.Stage() && entry.StageIndex() == index) return &entry;
    }
    return nullptr;
}

TeleportPoint* TeleportPointRegistry::GetStageTeleportPoint(const StageDefinition* stage) {
    const StageTeleportEntry* entry = GetEntry(stage);
    return entry ? entry->DestinationPoint() : nullptr;
}

TeleportPoint* TeleportPointRegistry::GetStageTeleportPoint(int stageIndex) {
    const StageTeleportEntry* entry = GetEntry(stageIndex);
    return entry ? entry->DestinationPoint() : nullptr;
}

void TeleportPointRegistry::GetVisibleEntries(std::vector<const StageTeleportEntry*>* results) const {
    if (!results) return;
    results->clear();
    std::unordered_set<const StageDefinition*> listed;
    for (const StageTeleportEntry& entry : stageEntries) {
        StageDefinition* stage = entry.Stage();
        if (!stage || !entry.DestinationPoint() || !entry.VisibleInGui()) continue;
        // A hidden entry was skipped before this line and does not claim its stage, so a later
        // visible one can still be listed.
        if (!listed.insert(stage).second) continue;
        results->push_back(&entry);
    }
    // Stage indexes 2, 0, 1 come out as 0, 1, 2; equal indexes keep their list order. The pointers
    // lead into stageEntries and go stale when it reallocates.
    std::stable_sort(results->begin(), results->end(), [](const StageTeleportEntry* a, const StageTeleportEntry* b) {
        return a->StageIndex() < b->StageIndex();
    });
}

}  // namespace clackrun
