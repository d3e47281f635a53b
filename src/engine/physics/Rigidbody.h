#pragma once
// Marks the colliders on its object and below as a moving body: kept awake and
// tested against resting triggers each step. Kinematic only: nothing pushes it;
// the game moves it, by these calls or through the transform.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace clackrun {

class Rigidbody final : public Component {
public:
    static void Describe(Type<Rigidbody>& type);

    // Moves the object; its colliders follow at the next sync.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);
    glm::vec3 Position() const;
};

}  // namespace clackrun
