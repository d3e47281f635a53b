/*
 * Fills the enabled Entry points up to their spawn counts and refills them as bots despawn. One
 * routine spawns a bot, waits a random gap and repeats until no point has room, then ends; a
 * despawn starts it again. Three records describe the live bots: the list of bots, the Entry point
 * each came from and the number alive per point. They have to change together, because the number
 * per point decides where the next bot may appear.
 */
#include "BotSystem.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "bots/core/BotActor.h"
#include "bots/core/BotConfig.h"
#include "bots/core/BotPoint.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace clackrun {

void BotSystem::Describe(Type<BotSystem>& type) {
    type.Base<Component>()
        .Field("botPrefab", &BotSystem::botPrefab)
        .Field("botConfig", &BotSystem::botConfig)
        .Field("botRoot", &BotSystem::botRoot)
        .Field("minimumSpawnInterval", &BotSystem::minimumSpawnInterval)
        .FormerName("spawnInterval")
        .Field("maximumSpawnInterval", &BotSystem::maximumSpawnInterval)
        .Field("spawnOnStart", &BotSystem::spawnOnStart)
        .Field("keepEntrySpawnCount", &BotSystem::keepEntrySpawnCount)
        .Field("ignoreCollisionBetweenActiveBots", &BotSystem::ignoreCollisionBetweenActiveBots)
        .Field("ignoredTriggerLayers", &BotSystem::ignoredTriggerLayers)
        .Field("debugDesiredBotCount", &BotSystem::debugDesiredBotCount)
        .Field("debugActiveBotCount", &BotSystem::debugActiveBotCount)
        .Action("Spawn Initial Bots", &BotSystem::SpawnInitialBots);
}

void BotSystem::SetUp() {
    if (!botPrefab || ignoredTriggerLayers == 0) return;
    const int botLayer = botPrefab->Owner().Layer();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        // Each set bit names one layer: a mask of 5 covers layers 0 and 2. The unsigned cast and
        // 1u keep bit 31 an ordinary bit, where a signed value would be negative.
        if (static_cast<uint32_t>(ignoredTriggerLayers) & (1u << layer)) Physics::IgnoreLayerCollision(botLayer, layer);
    }
}

void BotSystem::OnFirstFrame() {
    if (spawnOnStart) SpawnInitialBots();
}

// The old routine is stopped first so that two don't spawn side by side, and the counts are
// rebuilt before the new one reads them. Bots already alive stay and count towards their points.
void BotSystem::SpawnInitialBots() {
    StopRoutine(spawnRoutine);
    RebuildEntryCounts();
    spawnRoutine = StartRoutine(SpawnRoutine());
}

void BotSystem::RebuildEntryCounts() {
    activeCountByEntry.clear();
    // Runs backwards so that erasing a bot that is gone doesn't shift the ones still to be
    // visited.
    for (int i = static_cast<int>(activeBots.size()) - 1; i >= 0; --i) {
        BotActor* bot = activeBots[i].Get();
        if (!bot) {
            activeBots.erase(activeBots.begin() + i);
            continue;
        }
        auto found = botEntryMap.find(bot);
        // A bot whose Entry point no longer exists stays in the list but counts for no point.
        if (found != botEntryMap.end() && found->second) AddEntryActiveCount(found->second.Get(), 1);
    }
    // The keys are plain pointers and are compared here without being followed, so a key may
    // belong to a destroyed bot.
    std::erase_if(botEntryMap, [this](const auto& entry) {
        return std::none_of(activeBots.begin(), activeBots.end(),
                            [&](const Ref<BotActor>& bot) { return bot.Get() == entry.first; });
    });
    UpdateDebugCounts();
}

Routine BotSystem::SpawnRoutine() {
    // However the routine ends, also by an Entry point's error, its handle reads
    // as none afterwards, so a later despawn starts spawning again.
    while (true) {
        // Room is tested first, so a full scene ends the routine quietly, without the errors
        // IsReady logs. A failed spawn ends it too, instead of trying again after every gap.
        if (!HasAvailableEntryPoint() || !SpawnBot()) co_return;
        float delay = GetNextSpawnDelay();
        if (delay > 0) {
            co_await Wait::Seconds(delay);
        } else {
            // A delay of 0 still gives up the frame, so the routine makes at most one bot per
            // turn.
            co_await Wait::NextFrame();
        }
    }
}

float BotSystem::GetNextSpawnDelay() const {
    float lo = std::max(0.0f, minimumSpawnInterval);
    // If the bounds are the wrong way round, the minimum wins: 0.5 and 0.2 give a fixed delay of
    // 0.5.
    float hi = std::max(lo, maximumSpawnInterval);
    // Nearly equal bounds count as one value, with a tolerance that grows with their size. The
    // tiny floor is for two zeros: without it the test would be 0 < 0 and fail.
    float tolerance = std::max(1e-6f * std::max(std::fabs(lo), std::fabs(hi)), 8 * FLT_MIN);
    if (std::fabs(hi - lo) < tolerance) return lo;
    return Random::Range(lo, hi);
}

// Tells whether a point could ever spawn, even if all are full now. The type is tested again
// because the list keeps points by the type they had when enabled.
bool BotSystem::HasSpawnEntry() const {
    const auto& entries = BotPoint::ActiveEntryPoints();
    return std::any_of(entries.begin(), entries.end(),
                       [](const BotPoint* p) { return p->pointType == BotPointType::Entry && p->spawnCount > 0; });
}

bool BotSystem::IsReady() const {
    if (!botPrefab || !botConfig) {
        Log::Error("[BotSystem] Assign Bot Prefab and Bot Config.");
        return false;
    }
    if (!HasSpawnEntry()) {
        Log::Error("[BotSystem] Scene has no active Entry BotPoint with Spawn Count greater than 0.");
        return false;
    }
    return true;
}

BotPoint* BotSystem::GetAvailableEntryPoint() const {
    // A handful of Entry points at most: a small list a call is cheap enough.
    std::vector<BotPoint*> free;
    for (BotPoint* p : BotPoint::ActiveEntryPoints()) {
        // With a spawn count of 2, a point with one live bot has room and a point with two has
        // none. Points with room are equally likely, however many bots each lacks.
        if (p->pointType == BotPointType::Entry && p->spawnCount > 0 && GetEntryActiveCount(p) < p->SpawnCount()) {
            free.push_back(p);
        }
    }
    if (free.empty()) return nullptr;
    return free[Random::Range(0, static_cast<int>(free.size()))];
}

BotActor* BotSystem::SpawnBot() {
    if (!IsReady()) return nullptr;
    BotPoint* point = GetAvailableEntryPoint();
    if (!point) return nullptr;
    return SpawnBotFromEntry(*point);
}

// Doesn't check the point's limit or the prefab, so a direct caller must see to both; SpawnBot
// does so beforehand.
BotActor* BotSystem::SpawnBotFromEntry(BotPoint& entryPoint) {
    // Comes first because it can throw, and at this stage there is no clone or record to undo.
    glm::vec3 position = entryPoint.GetPosition();
    SceneObject& clone = SceneObject::Instantiate(botPrefab->Owner(), position, glm::quat(1, 0, 0, 0), botRoot.Get());
    BotActor* bot = clone.GetComponent<BotActor>();
    if (!bot) {
        SceneObject::Destroy(clone);
        return nullptr;
    }
    bot->Despawned.Add(*this, &BotSystem::HandleBotDespawned);
    activeBots.emplace_back(bot);
    botEntryMap[bot] = entryPoint;
    AddEntryActiveCount(&entryPoint, 1);
    IgnoreCollisionWithActiveBots(*bot);
    UpdateDebugCounts();
    // Runs after the bot is fully recorded, so a despawn raised during it would find every record
    // in place.
    bot->Initialize(botConfig.Get(), &entryPoint, position);
    return bot;
}

int BotSystem::GetEntryActiveCount(const BotPoint* point) const {
    auto found = activeCountByEntry.find(point);
    return found == activeCountByEntry.end() ? 0 : found->second;
}

// Counts that reach 0 are erased, so the map holds positive numbers only. A null point is ignored,
// which covers a bot that outlives its Entry point.
void BotSystem::AddEntryActiveCount(BotPoint* point, int value) {
    if (!point) return;
    int next = GetEntryActiveCount(point) + value;
    if (next <= 0) {
        activeCountByEntry.erase(point);
    } else {
        activeCountByEntry[point] = next;
    }
}

// The records are cleared before the object is destroyed, and the refill comes last so that it
// sees the freed place.
void BotSystem::HandleBotDespawned(BotActor& bot) {
    bot.Despawned.Remove(*this, &BotSystem::HandleBotDespawned);
    std::erase_if(activeBots, [&](const Ref<BotActor>& b) { return b.Get() == &bot; });
    auto found = botEntryMap.find(&bot);
    if (found != botEntryMap.end()) {
        AddEntryActiveCount(found->second.Get(), -1);
        botEntryMap.erase(found);
    }
    UpdateDebugCounts();
    SceneObject::Destroy(bot.Owner());
    // A routine still running finds the free place on its next turn, so a new one is started only
    // after the last has ended.
    if (keepEntrySpawnCount && IsActiveAndEnabled() && !spawnRoutine) spawnRoutine = StartRoutine(SpawnRoutine());
}

void BotSystem::IgnoreCollisionWithActiveBots(BotActor& bot) {
    if (!ignoreCollisionBetweenActiveBots) return;
    std::vector<Collider*> mine;
    bot.Owner().GetComponentsInChildren(mine, true);
    if (mine.empty()) return;
    std::vector<Collider*> theirs;
    for (const Ref<BotActor>& other : activeBots) {
        // The new bot is already in the list and has to be skipped. Pairing it with those before
        // it is enough, since later bots pair themselves with it.
        if (!other || other.Get() == &bot) continue;
        theirs.clear();
        other->Owner().GetComponentsInChildren(theirs, true);
        for (Collider* a : mine) {
            for (Collider* b : theirs) Physics::IgnoreCollision(*a, *b);
        }
    }
}

// Refreshed on a rebuild, a spawn and a despawn, so enabling another Entry point shows up here at
// the next of these.
void BotSystem::UpdateDebugCounts() {
    debugDesiredBotCount = GetDesiredBotCount();
    debugActiveBotCount = static_cast<int>(activeBots.size());
}

int BotSystem::GetDesiredBotCount() const {
    int total = 0;
    for (const BotPoint* p : BotPoint::ActiveEntryPoints()) {
        if (p->pointType == BotPointType::Entry) total += p->SpawnCount();
    }
    return total;
}

}  // namespace clackrun
