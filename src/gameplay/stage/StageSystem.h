#pragma once
// Where the player is in one world: the current stage, the highest reached,
// the stage of the last death and whether the player stands in a safe zone.
// One per world scene; the world binding initialises it first and shuts it
// down when the world is left. It keeps the world's progress record in the
// save, reports visits to analytics and, after a death, ignores area reports
// until the player is placed on a stage again.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "library/core/Singleton.h"
#include "player/PlayerWorldLinks.h"

namespace clackrun {

class SaveSystem;
class StageArea;
class StageCatalog;
class StageDefinition;
struct WorldStageProgressSaveDataQZL;

class StageSystem final : public Singleton<StageSystem>, public IPlayerStageTracker {
public:
    static void Describe(Type<StageSystem>& type);

    // False, logged, without a catalog, a save system or a world id.
    bool Initialize(std::string_view currentWorldId, SaveSystem* persistentSaveSystem);
    void Shutdown();

    void ApplyArea(StageArea* area);
    void EnterArea(StageArea* area) { ApplyArea(area); }
    // Takes the area only while the player is in no area, so two overlapping
    // areas do not take turns.
    void StayInArea(StageArea* area);
    void ExitArea(StageArea* area);
    void NotifyPlayerKilled() override;
    void SetPlayerAtDefaultStage();
    void SetPlayerAtStage(int stageIndex, bool safeZone);
    void SetPlayerAtStage(StageDefinition* stage, bool safeZone);

    StageDefinition* GetStageById(std::string_view stageId) const;
    StageDefinition* GetStageByIndex(int stageIndex) const;
    StageDefinition* GetDefaultStage() const { return GetInitialStage(); }
    StageDefinition* GetInitialStage() const;

    const std::string& WorldId() const { return worldId; }
    StageCatalog* GetStageCatalog() const { return stageCatalog.Get(); }
    StageDefinition* CurrentStage() const override { return currentStage.Get(); }
    StageArea* CurrentStageArea() const { return currentStageArea.Get(); }
    int CurrentStageIndex() const override { return currentStageIndex; }
    int HighestStageIndex() const { return highestStageIndex; }
    int DeathStageIndex() const { return deathStageIndex; }
    std::string CurrentStageId() const override;
    bool HasCurrentStage() const override { return currentStage.Get() != nullptr; }
    bool IsInSafeZone() const { return isInSafeZone; }
    bool IsPlayerInSafeZone() const override { return isInSafeZone; }
    bool IsPlayerDead() const { return isPlayerDead; }
    bool IsInitialized() const { return initialized; }

    Event<StageDefinition*> StageChanged;
    Event<int> HighestStageChanged;
    Event<bool> SafeZoneChanged;

    Ref<StageCatalog> stageCatalog;
    Ref<StageDefinition> initialStage;  // the catalog's first stage when unset
    bool startInSafeZone = true;
    bool debugLog = false;

protected:
    void SetUp() override;

private:
    WorldStageProgressSaveDataQZL* Progress() const;
    void LoadState();
    void SetCurrentStage(StageDefinition* stage, StageArea* source, bool safeZone, bool registerVisit);
    void SetSafeZone(bool value);
    void RegisterVisit(StageDefinition& stage);
    void SendStageEvent(const char* name, const StageDefinition& stage) const;

    Ref<SaveSystem> saveSystem;
    std::string worldId;
    Ref<StageDefinition> currentStage;
    Ref<StageArea> currentStageArea;
    int currentStageIndex = 0;
    int highestStageIndex = 0;
    int deathStageIndex = 0;
    bool isInSafeZone = false;
    bool isPlayerDead = false;
    bool areaReportsSuspended = false;
    bool initialized = false;
};

}  // namespace clackrun
