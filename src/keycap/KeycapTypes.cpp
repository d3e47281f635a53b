#include "KeycapTypes.h"

#include "keycap/runtime/KeycapSpawner.h"

namespace clackrun {

void RegisterKeycapTypes(TypeRegistry& types) {
    types.Add<KeycapSpawner>("KeycapSpawner");
}

}  // namespace clackrun
