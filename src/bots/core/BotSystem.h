#pragma once
// The scene's bot spawner. For every enabled Entry point it keeps that point's
// spawn count of bots alive: it makes them one after another at random gaps,
// replaces each one that despawns, and can make live bots ignore each other's
// colliders. It owns the bots it makes and destroys each one's object when it
// despawns.
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "library/core/Singleton.h"

namespace clackrun {

class BotActor;
class BotConfig;
class BotPoint;
class Transform;

class BotSystem final : public Singleton<BotSystem> {
public:
    static void Describe(Type<BotSystem>& type);

    void OnFirstFrame() override;
    void SetUp() override;

    // Stops spawning, recounts the live bots and starts spawning again.
    void SpawnInitialBots();
    BotActor* SpawnBot();
    // Throws std::logic_error when the point is too far from the navigation mesh.
    BotActor* SpawnBotFromEntry(BotPoint& entryPoint);
    bool IsReady() const;
    bool HasSpawnEntry() const;
    BotPoint* GetAvailableEntryPoint() const;
    bool HasAvailableEntryPoint() const { return GetAvailableEntryPoint() != nullptr; }
    int GetEntryActiveCount(const BotPoint* point) const;
    void AddEntryActiveCount(BotPoint* point, int value);
    void RebuildEntryCounts();
    float GetNextSpawnDelay() const;
    Routine SpawnRoutine();
    void HandleBotDespawned(BotActor& bot);
    void IgnoreCollisionWithActiveBots(BotActor& bot);
    void UpdateDebugCounts();
    int GetDesiredBotCount() const;

    const std::vector<Ref<BotActor>>& ActiveBots() const { return activeBots; }
    bool IsSpawning() const { return spawnRoutine.Get() != nullptr; }

    Ref<BotActor> botPrefab;  // the template to clone
    Ref<BotConfig> botConfig;
    Ref<Transform> botRoot;              // none: the scene's root
    float minimumSpawnInterval = 0.15f;  // seconds
    float maximumSpawnInterval = 0.75f;
    bool spawnOnStart = true;
    bool keepEntrySpawnCount = true;
    bool ignoreCollisionBetweenActiveBots = true;
    // Layers whose triggers the bots' layer never meets (one bit a layer): the
    // keycaps', which only the player presses, so a walking bot costs no contacts there.
    int32_t ignoredTriggerLayers = 0;
    int debugDesiredBotCount = 0;  // read-outs
    int debugActiveBotCount = 0;

private:
    std::vector<Ref<BotActor>> activeBots;
    std::unordered_map<BotActor*, Ref<BotPoint>> botEntryMap;
    std::unordered_map<const BotPoint*, int> activeCountByEntry;
    RoutineHandle spawnRoutine;
};

}  // namespace clackrun
