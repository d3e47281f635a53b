#pragma once
#include "engine/core/Type.h"

namespace clackrun {

// Registers the navigation components: NavMeshSurface, NavMeshLink, NavMeshAgent.
void RegisterNavigationTypes(TypeRegistry& types);

}  // namespace clackrun
