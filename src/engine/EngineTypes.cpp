#include "EngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/tween/TweenTypes.h"

namespace clackrun {

void RegisterEngineTypes(TypeRegistry& types) {
    RegisterSceneTypes(types);
    RegisterTweenTypes(types);
    RegisterNavigationTypes(types);
    RegisterAudioTypes(types);
}

}  // namespace clackrun
