/*
 * Fills a type registry with the gameplay layer's classes and enums, pairing each C++ type with a
 * name in text. RegisterGameplayTypes is the entry point and works through one flat list, handing
 * the obstacle types to a local helper along the way. Neither function keeps state, so the result
 * rests entirely on the registry passed in. Every name is written by hand and is not derived from
 * the type, so renaming a class does not change the name it is registered under.
 */
#include "GameplayTypes.h"

#include "gameplay/ads/AdsSystem.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/gifts/FreeGiftSystem.h"
#include "gameplay/lobby/LobbySkinAdDisplay.h"
#include "gameplay/lobby/LobbyTrailAdDisplay.h"
#include "gameplay/multipliers/MultiplierSystem.h"
#include "gameplay/obstacles/CrushWallPair.h"
#include "gameplay/obstacles/DamageTrigger.h"
#include "gameplay/obstacles/LocalAxisMover.h"
#include "gameplay/obstacles/VisibilityPlatform.h"
#include "gameplay/obstacles/WaypointMover.h"
#include "gameplay/portals/HighestStagePortal.h"
#include "gameplay/rebirth/RebirthConfig.h"
#include "gameplay/rebirth/RebirthSystem.h"
#include "gameplay/recovery/RecoverySystem.h"
#include "gameplay/sound/GameplayTime.h"
#include "gameplay/sound/SoundList.h"
#include "gameplay/speed/BonusSpeedPointConfig.h"
#include "gameplay/speed/BonusSpeedPointSystem.h"
#include "gameplay/speed/SpeedConfig.h"
#include "gameplay/speed/SpeedGainSystem.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/stage/StageArea.h"
#include "gameplay/stage/StageDefinition.h"
#include "gameplay/stage/StageSystem.h"
#include "gameplay/teleport/TeleportPoint.h"
#include "gameplay/teleport/TeleportPointRegistry.h"
#include "gameplay/teleport/TeleportSystem.h"
#include "gameplay/trail/TrailData.h"
#include "gameplay/trail/TrailSpriteParticleEmitter.h"
#include "gameplay/trail/TrailSystem.h"
#include "gameplay/trail/TrailVfxController.h"
#include "gameplay/trail/TrailVisual.h"
#include "gameplay/world_objects/BonusPodium.h"
#include "gameplay/world_objects/DamageReceiver.h"
#include "gameplay/world_objects/FollowTransformButton.h"
#include "gameplay/world_objects/TimedObjectDisplay.h"
#include "gameplay/world_objects/Treadmill.h"
#include "gameplay/world_objects/TreadmillAdsUnlock.h"
#include "gameplay/world_objects/TreadmillData.h"
#include "gameplay/world_objects/TreadmillSystem.h"
#include "gameplay/world_objects/VipDoor.h"
#include "gameplay/world_objects/WatchAdsButton.h"
#include "gameplay/world_objects/WinsPodium.h"
#include "gameplay/world_objects/WorldBillboard.h"
#include "gameplay/world_objects/WorldButtonPoint.h"
#include "gameplay/world_objects/WorldSelectionMaterial.h"
#include "gameplay/world_objects/WorldTriggerZone.h"

namespace clackrun {

namespace {
// Covers five components and the enums nested in four of them, with each enum added just ahead of
// the class that declares it. The function is local to this file, so RegisterGameplayTypes is its
// only way in.
void RegisterObstacleTypes(TypeRegistry& types) {
    // The nested enum is called just State, as is the one in VisibilityPlatform, so the registered
    // name carries the class name to keep the two apart.
    types.AddEnum<CrushWallPair::State>("CrushWallPairState", {{"Stopped", CrushWallPair::State::Stopped},
                                                               {"OpenPause", CrushWallPair::State::OpenPause},
                                                               {"Closing", CrushWallPair::State::Closing},
                                                               {"ClosedPause", CrushWallPair::State::ClosedPause},
                                                               {"Opening", CrushWallPair::State::Opening}});
    types.Add<CrushWallPair>("CrushWallPair");
    using MoverState = LocalAxisMover::MoverState;
    // The registered name is longer than the C++ one here too: MoverState becomes
    // "LocalAxisMoverState". Text that refers to the enum has to use the registered form.
    types.AddEnum<MoverState>("LocalAxisMoverState", {{"Stopped", MoverState::Stopped},
                                                      {"MovingToEnd", MoverState::MovingToEnd},
                                                      {"PauseAtEnd", MoverState::PauseAtEnd},
                                                      {"MovingToStart", MoverState::MovingToStart},
                                                      {"PauseAtStart", MoverState::PauseAtStart}});
    types.Add<LocalAxisMover>("LocalAxisMover");
    using LoopMode = WaypointMover::LoopMode;
    // WaypointMover declares two independent enums, one for what happens along the path and one
    // for how the object turns. Both are added before the class itself, and both take a "Waypoint"
    // prefix in place of the full class name.
    types.AddEnum<LoopMode>("WaypointLoopMode", {{"PingPong", LoopMode::PingPong},
                                                 {"Loop", LoopMode::Loop},
                                                 {"Once", LoopMode::Once},
                                                 {"ResetToStart", LoopMode::ResetToStart}});
    using RotationMode = WaypointMover::RotationMode;
    types.AddEnum<RotationMode>("WaypointRotationMode", {{"None", RotationMode::None},
                                                         {"FaceMoveDirection", RotationMode::FaceMoveDirection},
                                                         {"RollByDistance", RotationMode::RollByDistance}});
    types.Add<WaypointMover>("WaypointMover");
    using PlatformState = VisibilityPlatform::State;
    // The alias is PlatformState and not State, so within this function it cannot be mistaken for
    // CrushWallPair::State. The alias is local and has no effect on the registered name.
    types.AddEnum<PlatformState>("VisibilityPlatformState", {{"Ready", PlatformState::Ready},
                                                             {"FadingOut", PlatformState::FadingOut},
                                                             {"Hidden", PlatformState::Hidden},
                                                             {"FadingIn", PlatformState::FadingIn}});
    types.Add<VisibilityPlatform>("VisibilityPlatform");
    types.Add<DamageTrigger>("DamageTrigger");
}
}  // namespace

// The order is by feature, not by alphabet, and a type that others are built from or refer to
// tends to come first. To add a gameplay class, include its header above and give it a line next
// to its relatives.
void RegisterGameplayTypes(TypeRegistry& types) {
    types.Add<WinsSystem>("WinsSystem");
    types.Add<MultiplierSystem>("MultiplierSystem");
    types.Add<SpeedConfig>("SpeedConfig");
    types.Add<SpeedSystem>("SpeedSystem");
    types.Add<BonusSpeedPointConfig>("BonusSpeedPointConfig");
    types.Add<Treadmill>("Treadmill");
    types.Add<BonusPodium>("BonusPodium");
    types.Add<WorldTriggerZone>("WorldTriggerZone");
    types.Add<WorldSelectionMaterial>("WorldSelectionMaterial");
    types.Add<WorldBillboard>("WorldBillboard");
    types.Add<TimedObjectDisplay>("TimedObjectDisplay");
    types.Add<FollowTransformButton>("FollowTransformButton");
    // TextButton has no include under its own name; its declaration arrives through one of the
    // headers above. It is added well before the templates that take it as an argument further
    // down.
    types.Add<TextButton>("TextButton");
    // Each instantiation of a template is a separate C++ type, so it needs a line of its own:
    // adding UIFollowPoint<FollowTransformButton> does nothing for UIFollowPoint<TextButton>. The
    // name is plain text that the compiler does not compare with the template argument, so after a
    // rename both halves of the line must be edited.
    types.Add<UIFollowPoint<FollowTransformButton>>("UIFollowPoint<FollowTransformButton>");
    types.Add<WorldButtonPoint<FollowTransformButton>>("WorldButtonPoint<FollowTransformButton>");
    types.Add<WorldButton>("WorldButton");
    types.Add<TreadmillData>("TreadmillData");
    // The sequence is the element, then the list template over that element, then the catalog:
    // TreadmillData, ListBaseData<TreadmillData>, TreadmillCatalog. The stage types below follow
    // the same steps with StageDefinition and StageCatalog.
    types.Add<ListBaseData<TreadmillData>>("ListBaseData<TreadmillData>");
    types.Add<TreadmillCatalog>("TreadmillCatalog");
    types.Add<TreadmillSystem>("TreadmillSystem");
    // Second use of the two follow-point templates, this time over TextButton, ahead of
    // WatchAdsButton. A third kind of button would need its own pair of lines like these.
    types.Add<UIFollowPoint<TextButton>>("UIFollowPoint<TextButton>");
    types.Add<WorldButtonPoint<TextButton>>("WorldButtonPoint<TextButton>");
    types.Add<WatchAdsButton>("WatchAdsButton");
    types.Add<StartFillTriggerHVT>("StartFillTriggerHVT");
    types.Add<TreadmillAdsUnlock>("TreadmillAdsUnlock");
    types.Add<WinsPodium>("WinsPodium");
    types.Add<WinsPodiumAdsReward>("WinsPodiumAdsReward");
    types.Add<VipDoor>("VipDoor");
    types.Add<BonusSpeedPointSystem>("BonusSpeedPointSystem");
    types.Add<SpeedGainSystem>("SpeedGainSystem");
    types.Add<StageDefinition>("StageDefinition");
    // A different type from the treadmill list above, although both come from the same template;
    // the two share no registration.
    types.Add<ListBaseData<StageDefinition>>("ListBaseData<StageDefinition>");
    types.Add<StageCatalog>("StageCatalog");
    types.Add<DamageReceiver>("DamageReceiver");
    types.Add<StageArea>("StageArea");
    types.Add<StageSystem>("StageSystem");
    types.Add<SoundData>("SoundData");
    types.Add<ListBaseData<SoundData>>("ListBaseData<SoundData>");
    types.Add<SoundList>("SoundList");
    types.Add<GameplayTime>("GameplayTime");
    types.Add<FloatRange>("FloatRange");
    types.Add<LifeCurve>("LifeCurve");
    types.Add<TrailSpriteParticleEmitter>("TrailSpriteParticleEmitter");
    types.Add<TrailVfxController>("TrailVfxController");
    types.Add<TrailVisual>("TrailVisual");
    types.Add<TrailData>("TrailData");
    types.Add<ListBaseData<TrailData>>("ListBaseData<TrailData>");
    types.Add<TrailList>("TrailList");
    types.Add<TrailSystem>("TrailSystem");
    types.Add<SoundData>("SoundData");
    types.Add<ListBaseData<SoundData>>("ListBaseData<SoundData>");
    types.Add<SoundList>("SoundList");
    types.Add<GameplayTime>("GameplayTime");
    types.Add<FloatRange>("FloatRange");
    types.Add<LifeCurve>("LifeCurve");
    types.Add<TrailSpriteParticleEmitter>("TrailSpriteParticleEmitter");
    types.Add<TrailVfxController>("TrailVfxController");
    types.Add<TrailVisual>("TrailVisual");
    types.Add<HighestStagePortal>("HighestStagePortal");
    // Adds the obstacle enums and components at this point in the sequence, into the same
    // registry.
    RegisterObstacleTypes(types);
    types.Add<RebirthConfig>("RebirthConfig");
    types.Add<RebirthSystem>("RebirthSystem");
    types.Add<AdsSystem>("AdsSystem");
    // This enum is not nested in a class, so its own name is distinct enough and is registered
    // unchanged, unlike the obstacle states. A reason added to TeleportReason also needs a pair
    // here, and nothing fails to compile if it is forgotten.
    types.AddEnum<TeleportReason>("TeleportReason", {{"General", TeleportReason::General},
                                                     {"WinsClaim", TeleportReason::WinsClaim},
                                                     {"Rebirth", TeleportReason::Rebirth},
                                                     {"Recovery", TeleportReason::Recovery},
                                                     {"StageSelection", TeleportReason::StageSelection},
                                                     {"Cheat", TeleportReason::Cheat}});
    types.Add<TeleportPoint>("TeleportPoint");
    types.Add<TeleportPointRegistry>("TeleportPointRegistry");
    types.Add<TeleportSystem>("TeleportSystem");
    // "None" also appears in the gift enum below. That is no clash in C++, as each list is tied to
    // its own enum type, but two entries within one list must differ.
    types.AddEnum<PendingRecovery>("PendingRecovery", {{"None", PendingRecovery::None},
                                                       {"DefaultSpawn", PendingRecovery::DefaultSpawn},
                                                       {"ShieldPreviousStage", PendingRecovery::ShieldPreviousStage},
                                                       {"GoBackPreviousStage", PendingRecovery::GoBackPreviousStage}});
    types.Add<RecoverySystem>("RecoverySystem");
    // Added ahead of FreeGiftSystem, in the same enum-then-class order as the recovery types
    // above.
    types.AddEnum<InterstitialGiftType>("InterstitialGiftType", {{"None", InterstitialGiftType::None},
                                                                 {"Skin", InterstitialGiftType::Skin},
                                                                 {"Sound", InterstitialGiftType::Sound},
                                                                 {"Trail", InterstitialGiftType::Trail}});
    types.Add<FreeGiftSystem>("FreeGiftSystem");
    types.Add<LobbySkinAdDisplay>("LobbySkinAdDisplay");
    // The equip triggers have no includes of their own and come in through the headers above.
    // Display and trigger are separate types, so the skin pair and the trail pair take two lines
    // each.
    types.Add<LobbySkinAdEquipTrigger>("LobbySkinAdEquipTrigger");
    types.Add<LobbyTrailAdDisplay>("LobbyTrailAdDisplay");
    types.Add<LobbyTrailAdEquipTrigger>("LobbyTrailAdEquipTrigger");
}

}  // namespace clackrun
