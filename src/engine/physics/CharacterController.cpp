/*
 * Runs a CharacterMotor as a collider component, with the motor's body standing in for the one the
 * base class would add. The motor lives from EnterWorld to LeaveWorld. Move hands it the current
 * fields and any outside change of the transform, runs it, then writes the resulting centre back
 * to the transform. The stored transform version tells those own writes from moves made elsewhere.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

void CharacterController::Describe(Type<CharacterController>& type) {
    type.Base<Collider>()
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("skinWidth", &CharacterController::skinWidth);
}

float CharacterController::WorldRadius() const {
    glm::vec3 s = glm::abs(GetTransform().LossyScale());
    // The wider horizontal axis wins, since the capsule stays round: radius 0.5 at scale (2, 1, 3)
    // gives 1.5.
    return std::max(s.x, s.z) * radius;
}

float CharacterController::WorldHeight() const {
    // Never shorter than its two caps: radius 0.5 and height 2 at scale (3, 1, 1) give a radius of
    // 1.5 and a height of 3, a sphere.
    return std::max(std::abs(GetTransform().LossyScale().y) * height, 2 * WorldRadius());
}

ShapeDesc CharacterController::MakeShape(glm::vec3) const {
    return ShapeDesc::Capsule(WorldRadius(), WorldHeight());
}

CharacterSettings CharacterController::WorldSettings() const {
    CharacterSettings s;
    s.radius = WorldRadius();
    s.height = WorldHeight();
    s.stepOffset = stepOffset;
    s.slopeLimit = slopeLimit;
    s.skinWidth = skinWidth;
    s.layer = Owner().Layer();
    s.user = const_cast<CharacterController*>(this);
    return s;
}

void CharacterController::EnterWorld(PhysicsSystem& system) {
    system_ = &system;
    motor_ = std::make_unique<CharacterMotor>(system.World(), WorldSettings(), WorldCenter());
    // Base class methods that go through body_, such as GetBounds, then reach the motor's body.
    body_ = motor_->Body();
    knownVersion_ = GetTransform().Version();
}

void CharacterController::LeaveWorld(std::vector<TriggerContact>& ended) {
    // Disable before destroying: the motor's destructor also removes the body, but without passing
    // on the contacts that end.
    motor_->SetEnabled(false, &ended);
    motor_.reset();
}

void CharacterController::FollowTransform() {
    // Our own moves leave the capsule where the transform is; anything else is a teleport.
    if (!motor_ || GetTransform().Version() == knownVersion_) return;
    motor_->SetCenter(WorldCenter());
    knownVersion_ = GetTransform().Version();
}

uint8_t CharacterController::Move(glm::vec3 motion) {
    if (!motor_) return kCollisionNone;
    // Fields set since the last move take effect now, grounded state kept.
    motor_->SetSettings(WorldSettings());
    FollowTransform();
    Transform& t = GetTransform();
    // Taken after FollowTransform, in world space, so the same offset turns the motor's new centre
    // back into a transform position.
    glm::vec3 offset = WorldCenter() - t.Position();
    uint8_t flags = motor_->Move(motion, Time::Delta());
    t.SetPosition(motor_->Center() - offset);
    // Without this the next FollowTransform would take our own SetPosition for a teleport.
    knownVersion_ = t.Version();
    return flags;
}

}  // namespace clackrun
