#include "EngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"

namespace clackrun {

void RegisterEngineTypes(TypeRegistry& types) {
    RegisterSceneTypes(types);
    RegisterTweenTypes(types);
    RegisterNavigationTypes(types);
    RegisterAudioTypes(types);
    RegisterUiTypes(types);
    RegisterPhysicsTypes(types);
}

}  // namespace clackrun
