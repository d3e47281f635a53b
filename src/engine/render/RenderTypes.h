#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// The drawing classes content may name: meshes, materials and the components that draw.
void RegisterRenderTypes(TypeRegistry& types);

}  // namespace clackrun
