#include "GameUiTypes.h"

#include "ui/hud/SpeedPointFX.h"

namespace clackrun {

void RegisterGameUiTypes(TypeRegistry& types) {
    types.Add<SpeedPointFX>("SpeedPointFX");
}

}  // namespace clackrun
