#pragma once
// A world's table of teleport destinations: for each stage the point where a
// jump lands and what the teleport screen asks for it. One per world scene;
// the first entry of a stage wins.
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"

namespace clackrun {

class StageDefinition;
class TeleportPoint;

struct StageTeleportEntry {
    static void Describe(Type<StageTeleportEntry>& type);

    // The destination's stage when it has one, else legacyStage.
    StageDefinition* Stage() const;
    // -1 without a stage.
    int StageIndex() const;
    TeleportPoint* DestinationPoint() const { return destinationPoint.Get(); }
    bool VisibleInGui() const { return visibleInGui; }
    bool UnlockedByDefault() const { return unlockedByDefault; }
    int WinsCost() const { return winsCost < 0 ? 0 : winsCost; }
    int RequiredAds() const { return requiredAds < 0 ? 0 : requiredAds; }

    Ref<StageDefinition> legacyStage;  // only for a destination without a stage
    Ref<TeleportPoint> destinationPoint;
    bool visibleInGui = true;
    bool unlockedByDefault = true;
    int winsCost = 0;     // Wins a jump costs
    int requiredAds = 0;  // ad credits a jump costs
};

class TeleportPointRegistry final : public Component {
public:
    static void Describe(Type<TeleportPointRegistry>& type);

    void OnCreate() override;

    void Rebuild();
    const StageTeleportEntry* GetEntry(const StageDefinition* stage);
    // The first listed entry of that stage index (negative reads as 0); its point may be none.
    const StageTeleportEntry* GetEntry(int stageIndex);
    TeleportPoint* GetStageTeleportPoint(const StageDefinition* stage);
    TeleportPoint* GetStageTeleportPoint(int stageIndex);
    // Entries with a stage and a point that the screen shows, one per stage, by stage index.
    void GetVisibleEntries(std::vector<const StageTeleportEntry*>* results) const;
    const std::vector<StageTeleportEntry>& StageEntries() const { return stageEntries; }

    std::vector<StageTeleportEntry> stageEntries;
    bool debugLog = false;

private:
    void RebuildIfEmpty();

    std::unordered_map<const StageDefinition*, size_t> entriesByStage;  // index into stageEntries
};

}  // namespace clackrun
