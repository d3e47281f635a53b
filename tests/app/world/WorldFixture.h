/*
 * The two functions are meant to run as configure callbacks while their root is being spawned,
 * services first and world second. Each system gets its data assigned right after it is added, and
 * the world context collects pointers to the systems, the player parts and the camera. All world
 * objects hang below the world root, so they share its lifetime. The teleport part is built last
 * because it reuses the entry stage and the player's trail visual.
 */
#pragma once
// Builds what a world's binding needs from the game's content: the persistent
// services on a boot root, and on a world root the per-world systems, an entry
// point in the lobby, the shipped player and a camera target. Needs Content::Current().
#include "app/world/WorldContext.h"
#include "app/world/WorldSpawnPoint.h"
#include "camera/TPSCameraTarget.h"
#include "engine/render/Camera.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/gifts/FreeGiftSystem.h"
#include "gameplay/multipliers/MultiplierSystem.h"
#include "gameplay/rebirth/RebirthSystem.h"
#include "gameplay/recovery/RecoverySystem.h"
#include "gameplay/speed/BonusSpeedPointConfig.h"
#include "gameplay/speed/BonusSpeedPointSystem.h"
#include "gameplay/speed/SpeedConfig.h"
#include "gameplay/speed/SpeedGainSystem.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/stage/StageDefinition.h"
#include "gameplay/stage/StageSystem.h"
#include "gameplay/teleport/TeleportPoint.h"
#include "gameplay/teleport/TeleportPointRegistry.h"
#include "gameplay/teleport/TeleportSystem.h"
#include "gameplay/trail/TrailData.h"
#include "gameplay/trail/TrailSystem.h"
#include "gameplay/trail/TrailVisual.h"
#include "gameplay/world_objects/TreadmillData.h"
#include "gameplay/world_objects/TreadmillSystem.h"
#include "player/PlayerController.h"
#include "player/PlayerLevelUpFeedback.h"
#include "support/teleport/TeleportPresentationSystem.h"

namespace clackrun::testing {

// Expects a SaveSystem to be spawned alongside, since it does not add one itself.
inline void AddPersistentServices(SceneObject& boot) {
    boot.AddComponent<WinsSystem>();
    boot.AddComponent<MultiplierSystem>();
    // The component is added first and given its data afterwards, which works as long as the root
    // is not enabled yet. On a root that is already running, it could start without its config.
    boot.AddComponent<SpeedSystem>().config = Content::Current().Load<SpeedConfig>("Data/SpeedConfig");
    boot.AddComponent<TreadmillSystem>().catalog =
        Content::Current().Load<TreadmillCatalog>("Data/Treadmills/TreadmillCatalog");
    // A test may bring its own of these.
    if (!TrailSystem::Ins()) {
        // The check before this looks for a live instance anywhere, not just on this root, so one
        // spawned earlier by a test keeps its own list and no second instance appears.
        boot.AddComponent<TrailSystem>().trailList = Content::Current().Load<TrailList>("Data/Trails/TrailList");
    }
    if (!RebirthSystem::Ins()) {
        boot.AddComponent<RebirthSystem>().config = Content::Current().Load<RebirthConfig>("Data/RebirthConfig");
    }
    if (!FreeGiftSystem::Ins()) boot.AddComponent<FreeGiftSystem>();
}

// The root must already carry the world context passed in. Only references are filled in here:
// nothing is validated or bound, so a test can still remove a piece before it calls BindSystems.
inline void FurnishWorld(SceneObject& root, WorldContext& world) {
    Content& content = Content::Current();
    SceneObject& systems = SceneObject::Create("WorldSystems", &root.GetTransform());
    world.stageSystem = &systems.AddComponent<StageSystem>();
    world.stageSystem->stageCatalog = content.Load<StageCatalog>("Data/Stages/World01StageCatalog");
    world.bonusSpeedPointSystem = &systems.AddComponent<BonusSpeedPointSystem>();
    world.bonusSpeedPointSystem->speedPointConfig = content.Load<BonusSpeedPointConfig>("Data/BonusSpeedPointConfig");
    world.speedGainSystem = &systems.AddComponent<SpeedGainSystem>();
    // This stage has to belong to the catalog loaded above, because validation refuses an entry
    // stage from elsewhere.
    world.defaultEntryStage = content.Load<StageDefinition>("Data/Stages/World01Lobby");
    SceneObject& entry = SceneObject::Create("Entry", &root.GetTransform());
    // The same position as the Home teleport point below. Move both together, or entering the
    // world and teleporting home will end in different places.
    entry.GetTransform().SetPosition({0, 0.5f, -10});
    world.defaultEntryPoint = &entry.AddComponent<WorldSpawnPoint>();
    SceneObject& player =
        SceneObject::Instantiate(*content.Load<SceneObject>("templates/Player"), &root.GetTransform());
    // These parts come with the player template, so they are looked up and not added. A template
    // without one would leave the reference empty, and validation would report it.
    world.player = player.GetComponent<PlayerController>();
    world.trailVisual = player.GetComponent<TrailVisual>();
    // Sits beside the player under the world root, not under the player, so the particles' parent
    // does not move along with them.
    world.trailParticleWorldRoot = &SceneObject::Create("TrailParticles", &root.GetTransform()).GetTransform();
    world.levelUpFeedback = player.GetComponent<PlayerLevelUpFeedback>();
    SceneObject& rig =
        SceneObject::Instantiate(*content.Load<SceneObject>("templates/CameraRig"), &root.GetTransform());
    // The camera rig is a separate template and knows nothing of this player, so the point to
    // follow is set here. The rig must carry a TPSCameraTarget, as the result is used without a
    // check.
    rig.GetComponent<TPSCameraTarget>()->followPoint = &player.GetTransform();
    world.trailTargetCamera = rig.GetComponentInChildren<Camera>(true);

    // Teleports: home at the entry, stage 1 further on.
    SceneObject& teleport = SceneObject::Create("Teleport", &root.GetTransform());
    SceneObject& home = SceneObject::Create("Home", &teleport.GetTransform());
    home.GetTransform().SetPosition({0, 0.5f, -10});
    TeleportPoint& homePoint = home.AddComponent<TeleportPoint>();
    // Shares the entry stage, so that home and the world's default entry agree on the stage as
    // well as the position.
    homePoint.stage = world.defaultEntryStage;
    SceneObject& first = SceneObject::Create("Stage1", &teleport.GetTransform());
    first.GetTransform().SetPosition({0, 0.5f, 25});
    TeleportPoint& firstPoint = first.AddComponent<TeleportPoint>();
    firstPoint.stage = content.Load<StageDefinition>("Data/Stages/World01Stage01");
    TeleportPointRegistry& registry = teleport.AddComponent<TeleportPointRegistry>();
    // The list gets its full size before it is indexed. Entry 0 keeps the default prices and leads
    // home, while entry 1 leads to stage 1 and carries a price of 5 wins and a count of 2 ads.
    registry.stageEntries.resize(2);
    registry.stageEntries[0].destinationPoint = &homePoint;
    registry.stageEntries[1].destinationPoint = &firstPoint;
    registry.stageEntries[1].winsCost = 5;
    registry.stageEntries[1].requiredAds = 2;
    TeleportSystem& teleports = teleport.AddComponent<TeleportSystem>();
    // The same point as entry 0 of the registry, so the default destination and the listed home
    // are one object.
    teleports.defaultEntryPoint = &homePoint;
    teleports.teleportPointRegistry = &registry;
    world.teleportSystem = &teleports;
    // Copied from the world, so this has to come after the player is instantiated and its trail
    // visual looked up.
    teleports.trailVisual = world.trailVisual;
    world.summonedTreadmillRoot = &SceneObject::Create("SummonedTreadmill", &root.GetTransform());
    // Not stored in the world context: binding finds it through its own Ins() accessor and refuses
    // to start without it.
    teleport.AddComponent<TeleportPresentationSystem>();
    world.recoverySystem = &SceneObject::Create("Recovery", &root.GetTransform()).AddComponent<RecoverySystem>();
}

}  // namespace clackrun::testing
