#include "EngineTypes.h"

#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/tween/TweenTypes.h"

namespace clackrun {

void RegisterEngineTypes(TypeRegistry& types) {
    RegisterSceneTypes(types);
    RegisterTweenTypes(types);
    RegisterNavigationTypes(types);
    RegisterPhysicsTypes(types);
}

}  // namespace clackrun
