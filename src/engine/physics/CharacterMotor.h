#pragma once
// A kinematic upright capsule that moves by explicit displacements and slides
// along what it meets. It climbs steps up to its step offset and slopes up to
// its slope limit, keeps a skin of air between itself and every surface (so a
// floor of adjacent boxes has no seams to catch it), and reports where it
// touched. It has no gravity: the caller adds its own.
//
// The motor owns one moving body in its world while enabled, so triggers see it
// and queries hit it. The world must outlive the motor.
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace clackrun {

enum CollisionFlags : uint8_t {
    kCollisionNone = 0,
    kCollidedSides = 1 << 0,
    kCollidedAbove = 1 << 1,
    kCollidedBelow = 1 << 2,
};

struct CharacterSettings {
    float radius = 0.5f;       // metres
    float height = 2.0f;       // caps included, metres
    float stepOffset = 0.3f;   // highest step climbed, metres above the ground stood on
    float slopeLimit = 45.0f;  // steepest walkable ground, degrees
    float skinWidth = 0.015f;  // air kept between the capsule and surfaces, metres
    int layer = 0;             // its body's layer; it collides with what that layer touches
    void* user = nullptr;      // handed back by hits on its body
};

class CharacterMotor {
public:
    CharacterMotor(PhysicsWorld& world, const CharacterSettings& settings, glm::vec3 center = glm::vec3(0));
    ~CharacterMotor();
    CharacterMotor(const CharacterMotor&) = delete;
    CharacterMotor& operator=(const CharacterMotor&) = delete;

    // Moves the capsule's centre by delta (metres) and returns what it touched.
    // With deltaTime (seconds) the velocity becomes the displacement achieved over it.
    // A zero move touches nothing and clears grounded; any other move, however tiny, counts.
    uint8_t Move(glm::vec3 delta, float deltaTime = 0);
    // Puts the centre there at once, through anything.
    void SetCenter(glm::vec3 center);
    glm::vec3 Center() const { return center_; }
    // The lowest point of the capsule.
    glm::vec3 Feet() const { return center_ - glm::vec3(0, settings_.height * 0.5f, 0); }

    bool IsGrounded() const { return grounded_; }
    uint8_t Flags() const { return flags_; }
    // Displacement of the last timed move over its time, metres per second.
    glm::vec3 Velocity() const { return velocity_; }

    // A disabled motor leaves the world, ignores moves and is not grounded. Its
    // trigger contacts end; they are appended to endedContacts when given.
    void SetEnabled(bool enabled, std::vector<TriggerContact>* endedContacts = nullptr);
    bool Enabled() const { return enabled_; }

    const CharacterSettings& Settings() const { return settings_; }
    // Keeps position and grounded; a new size reshapes the body.
    void SetSettings(const CharacterSettings& settings);
    // Its body while enabled; none otherwise.
    BodyId Body() const { return body_; }
    PhysicsWorld& World() const { return world_; }

private:
    struct Landing {
        bool hit = false;
        RaycastHit at;
    };

    uint8_t MoveOnce(glm::vec3 delta, bool canStep);
    uint8_t Slide(glm::vec3 move, bool walking);
    uint8_t Descend(float distance, Landing& landing);
    void Depenetrate();
    bool Sweep(glm::vec3 dir, float distance, RaycastHit& hit) const;
    uint8_t Classify(const RaycastHit& hit, glm::vec3 centerAtHit) const;
    bool Steep(glm::vec3 normal) const;
    bool StepFailed(const RaycastHit& landing, glm::vec3 origin, float down, glm::vec3 sideDir) const;
    bool WalkableLanding(const RaycastHit& hit, glm::vec3 sideDir) const;
    QueryFilter Filter() const;

    PhysicsWorld& world_;
    CharacterSettings settings_;
    BodyId body_;
    glm::vec3 center_{0};
    glm::vec3 velocity_{0};
    uint8_t flags_ = kCollisionNone;
    bool grounded_ = false;
    bool enabled_ = true;
};

}  // namespace clackrun
