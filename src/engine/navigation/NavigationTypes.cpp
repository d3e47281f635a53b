/*
 * Hands the three navigation component types to the type registry, each under a string equal to
 * its class name.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSurface.h"

namespace clackrun {

void RegisterNavigationTypes(TypeRegistry& types) {
    types.Add<NavMeshSurface>("NavMeshSurface");
    types.Add<NavMeshLink>("NavMeshLink");
    types.Add<NavMeshAgent>("NavMeshAgent");
}

}  // namespace clackrun
