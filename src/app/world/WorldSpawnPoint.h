#pragma once
// A named place in a world scene where something may be put, facing the
// marker's way unless told otherwise. Lives with its world scene.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace clackrun {

class WorldSpawnPoint final : public Component {
public:
    static void Describe(Type<WorldSpawnPoint>& type);

    // Trimmed; empty for a blank id.
    std::string SpawnId() const;
    Vec3 Position() const;
    // The marker's world rotation, or the identity when useRotation is off.
    Quat Rotation() const;
    bool UseRotation() const { return useRotation; }

    std::string spawnId;
    bool useRotation = true;
};

}  // namespace clackrun
