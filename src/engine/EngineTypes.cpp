/*
 * Passes one type registry through the registration function of each engine area in a fixed order.
 */
#include "EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"

namespace clackrun {

void RegisterEngineTypes(TypeRegistry& types) {
    // Scene goes first because later classes build on its types: AnimationClip, for one, has Asset
    // as its base.
    RegisterSceneTypes(types);
    RegisterTweenTypes(types);
    RegisterNavigationTypes(types);
    RegisterAudioTypes(types);
    RegisterUiTypes(types);
    RegisterPhysicsTypes(types);
    RegisterRenderTypes(types);
    RegisterAnimationTypes(types);
    RegisterParticleTypes(types);
}

}  // namespace clackrun
