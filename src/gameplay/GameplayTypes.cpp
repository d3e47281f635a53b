#include "GameplayTypes.h"

#include "gameplay/ads/AdsSystem.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/multipliers/MultiplierSystem.h"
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
#include "gameplay/trail/TrailSpriteParticleEmitter.h"
#include "gameplay/trail/TrailVfxController.h"
#include "gameplay/trail/TrailVisual.h"
#include "gameplay/world_objects/BonusPodium.h"
#include "gameplay/world_objects/DamageReceiver.h"
#include "gameplay/world_objects/Treadmill.h"

namespace clackrun {

void RegisterGameplayTypes(TypeRegistry& types) {
    types.Add<WinsSystem>("WinsSystem");
    types.Add<MultiplierSystem>("MultiplierSystem");
    types.Add<SpeedConfig>("SpeedConfig");
    types.Add<SpeedSystem>("SpeedSystem");
    types.Add<BonusSpeedPointConfig>("BonusSpeedPointConfig");
    types.Add<Treadmill>("Treadmill");
    types.Add<BonusPodium>("BonusPodium");
    types.Add<BonusSpeedPointSystem>("BonusSpeedPointSystem");
    types.Add<SpeedGainSystem>("SpeedGainSystem");
    types.Add<StageDefinition>("StageDefinition");
    types.Add<ListBaseData<StageDefinition>>("ListBaseData<StageDefinition>");
    types.Add<StageCatalog>("StageCatalog");
    types.Add<DamageReceiver>("DamageReceiver");
    types.Add<StageArea>("StageArea");
    types.Add<StageSystem>("StageSystem");
    types.Add<SoundData>("SoundData");
    types.Add<ListBaseData<SoundData>>("ListBaseData<SoundData>");
    types.Add<SoundList>("SoundList");
    types.Add<GameplayTime>("GameplayTime");
    types.Add<SoundData>("SoundData");
    types.Add<ListBaseData<SoundData>>("ListBaseData<SoundData>");
    types.Add<SoundList>("SoundList");
    types.Add<GameplayTime>("GameplayTime");
    types.Add<FloatRange>("FloatRange");
    types.Add<LifeCurve>("LifeCurve");
    types.Add<TrailSpriteParticleEmitter>("TrailSpriteParticleEmitter");
    types.Add<TrailVfxController>("TrailVfxController");
    types.Add<TrailVisual>("TrailVisual");
    types.Add<AdsSystem>("AdsSystem");
    types.AddEnum<TeleportReason>("TeleportReason", {{"General", TeleportReason::General},
                                                     {"WinsClaim", TeleportReason::WinsClaim},
                                                     {"Rebirth", TeleportReason::Rebirth},
                                                     {"Recovery", TeleportReason::Recovery},
                                                     {"StageSelection", TeleportReason::StageSelection},
                                                     {"Cheat", TeleportReason::Cheat}});
    types.Add<TeleportPoint>("TeleportPoint");
    types.Add<TeleportPointRegistry>("TeleportPointRegistry");
    types.Add<TeleportSystem>("TeleportSystem");
}

}  // namespace clackrun
