/*
 * Enters the physics components and the TriggerQuery enum in the given type registry under fixed
 * names. The base Collider goes in ahead of the shapes that derive from it, and the names are
 * plain strings, separate from the C++ identifiers.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody.h"

namespace clackrun {

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.AddEnum<TriggerQuery>("TriggerQuery", {{"Ignore", TriggerQuery::Ignore}, {"Collide", TriggerQuery::Collide}});
    types.Add<Collider>("Collider");
    types.Add<BoxCollider>("BoxCollider");
    types.Add<SphereCollider>("SphereCollider");
    types.Add<CapsuleCollider>("CapsuleCollider");
    types.Add<MeshCollider>("MeshCollider");
    types.Add<EdgeCollider2D>("EdgeCollider2D");
    types.Add<CharacterController>("CharacterController");
    types.Add<Rigidbody>("Rigidbody");
}

}  // namespace clackrun
