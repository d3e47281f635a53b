#pragma once
// The collider of a walking character: an upright capsule moved by explicit
// displacements that slides along what it meets, climbs steps up to
// stepOffset and slopes up to slopeLimit, and keeps skinWidth of air to every
// surface. No gravity of its own. Disabling it takes it out of the world and
// clears grounded; moving its transform by hand puts the capsule there. Field
// changes take effect at the next move.
#include <glm/vec3.hpp>

#include <memory>

#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"

namespace clackrun {

class CharacterController final : public Collider {
public:
    CharacterController();
    ~CharacterController() override;
    static void Describe(Type<CharacterController>& type);

    // Moves by motion (world metres) and returns the CollisionFlags touched.
    // Does nothing while the controller is out of the world.
    uint8_t Move(glm::vec3 motion);
    bool IsGrounded() const { return motor_ && motor_->IsGrounded(); }
    // Achieved displacement of the last move over the frame's delta, metres per second.
    glm::vec3 Velocity() const { return motor_ ? motor_->Velocity() : glm::vec3(0); }
    uint8_t Flags() const { return motor_ ? motor_->Flags() : uint8_t(kCollisionNone); }
    // The world capsule: radius and height after the object's scale.
    float WorldRadius() const;
    float WorldHeight() const;
    glm::vec3 WorldCenterPoint() const { return WorldCenter(); }

    float radius = 0.5f;       // metres
    float height = 2.0f;       // caps included, metres
    float stepOffset = 0.3f;   // metres
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.015f;  // metres: the height kept above the floor

protected:
    ShapeDesc MakeShape(glm::vec3 scale) const override;
    // A character is not ground to bake.
    void AddNavShape(NavGeometry&) const override {}
    void EnterWorld(PhysicsSystem& system) override;
    void LeaveWorld(std::vector<TriggerContact>& ended) override;
    void FollowTransform() override;

private:
    CharacterSettings WorldSettings() const;

    std::unique_ptr<CharacterMotor> motor_;
    uint64_t knownVersion_ = 0;  // the transform's version when the capsule last matched it
};

}  // namespace clackrun
