#include "keycap/KeycapTypes.h"

#include "keycap/spawner/GridParent.h"
#include "keycap/spawner/KeyboardSoundPlayer.h"
#include "keycap/spawner/Keycap.h"
#include "keycap/spawner/KeycapSpawner.h"

namespace clackrun {

void RegisterKeycapTypes(TypeRegistry& types) {
    types.Add<KeycapSlot>("KeycapSlot");
    types.Add<KeycapRect>("KeycapRect");
    types.Add<KeycapColorData>("KeycapColorData");
    types.Add<GridParent>("GridParent");
    types.Add<Keycap>("Keycap");
    types.Add<KeycapSpawner>("KeycapSpawner");
    types.Add<PlayerHub>("PlayerHub");
    types.Add<KeyboardSoundPlayer>("KeyboardSoundPlayer");
}

}  // namespace clackrun
