/*
 * Registers the scene layer's enum and classes by name; Component goes in before Transform, whose
 * Describe names it as its base.
 */
#include "SceneTypes.h"

#include "engine/core/Curve.h"
#include "engine/scene/Asset.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void RegisterSceneTypes(TypeRegistry& types) {
    types.AddEnum<WrapMode>("WrapMode",
                            {{"Clamp", WrapMode::Clamp}, {"Loop", WrapMode::Loop}, {"PingPong", WrapMode::PingPong}});
    types.Add<Component>("Component");
    types.Add<Transform>("Transform");
    types.Add<Asset>("Asset");
    types.Add<Template>("Template");
}

}  // namespace clackrun
