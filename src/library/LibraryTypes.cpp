#include "LibraryTypes.h"

#include "library/core/BaseData.h"
#include "library/core/CooldownTimer.h"
#include "library/core/JVEManager.h"
#include "library/core/JVLogger.h"
#include "library/core/LockedFeatureData.h"
#include "library/core/PoolObjects.h"
#include "library/core/RecyclableObject.h"
#include "library/core/Singleton.h"

namespace clackrun {

void RegisterLibraryTypes(TypeRegistry& types) {
    types.Add<DontDestroyTag>("DontDestroyTag");
    types.Add<JVEManager>("JVEManager");
    types.Add<JVLogger>("JVLogger");
    types.Add<CooldownTimer>("CooldownTimer");
    types.Add<FixedCooldownTimer>("FixedCooldownTimer");
    types.Add<RandomCooldownTimer>("RandomCooldownTimer");
    types.Add<BaseData>("BaseData");
    types.Add<LockedFeatureData>("LockedFeatureData");
    types.Add<RecyclableObject>("RecyclableObject");
    types.Add<PoolObjects>("PoolObjects");
}

}  // namespace clackrun
