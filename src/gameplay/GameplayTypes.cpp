#include "GameplayTypes.h"

#include "gameplay/currency/WinsSystem.h"
#include "gameplay/multipliers/MultiplierSystem.h"
#include "gameplay/speed/BonusSpeedPointConfig.h"
#include "gameplay/speed/BonusSpeedPointSystem.h"
#include "gameplay/speed/SpeedConfig.h"
#include "gameplay/speed/SpeedGainSystem.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/world_objects/BonusPodium.h"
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
}

}  // namespace clackrun
