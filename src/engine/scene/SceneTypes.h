#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// Registers the scene layer's classes: Component, Transform.
void RegisterSceneTypes(TypeRegistry& types);

}  // namespace clackrun
