#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// Registers the collider classes, the rigid body and the character controller.
void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace clackrun
