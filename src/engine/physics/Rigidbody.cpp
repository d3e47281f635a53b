/*
 * Moves and reads go straight to the object's Transform. No pose is stored here, so both ways of
 * moving the body agree.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/scene/Transform.h"

namespace clackrun {

void Rigidbody::Describe(Type<Rigidbody>& type) {
    type.Base<Component>();
}

void Rigidbody::MovePosition(glm::vec3 position) {
    GetTransform().SetPosition(position);
}

void Rigidbody::MoveRotation(glm::quat rotation) {
    GetTransform().SetRotation(rotation);
}

glm::vec3 Rigidbody::Position() const {
    return GetTransform().Position();
}

}  // namespace clackrun
