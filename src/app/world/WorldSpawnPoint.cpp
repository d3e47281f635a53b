/*
 * Reads a marker's id, place and facing straight from its fields and transform at each call, so
 * moving the marker takes effect at once.
 */
#include "WorldSpawnPoint.h"

#include "engine/core/Strings.h"
#include "engine/scene/Transform.h"

namespace clackrun {

void WorldSpawnPoint::Describe(Type<WorldSpawnPoint>& type) {
    type.Base<Component>()
        .Field("spawnId", &WorldSpawnPoint::spawnId)
        .Field("useRotation", &WorldSpawnPoint::useRotation);
}

std::string WorldSpawnPoint::SpawnId() const {
    return std::string(Strings::Trim(spawnId));
}

Vec3 WorldSpawnPoint::Position() const {
    return GetTransform().Position();
}

Quat WorldSpawnPoint::Rotation() const {
    // Quat takes w first, so these four numbers mean no rotation.
    return useRotation ? GetTransform().Rotation() : Quat(1, 0, 0, 0);
}

}  // namespace clackrun
