#include "EngineTypes.h"

#include "engine/scene/SceneTypes.h"
#include "engine/tween/TweenTypes.h"

namespace clackrun {

void RegisterEngineTypes(TypeRegistry& types) {
    RegisterSceneTypes(types);
    RegisterTweenTypes(types);
}

}  // namespace clackrun
