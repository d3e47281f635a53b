#pragma once
// The pivot the world camera orbits: each late frame it moves to its follow
// point on the player and turns smoothly toward the target pitch and yaw,
// which finger drags on the touch panel change. One a world scene.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "library/core/Singleton.h"

namespace clackrun {

class Transform;

class TPSCameraTarget final : public Singleton<TPSCameraTarget> {
public:
    static void Describe(Type<TPSCameraTarget>& type);

    void OnFirstFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    void UpdateInput(glm::vec2 input);
    // percent in 0..1; 0.5 is baseRotateStrength.
    void UpdateRotateStrength(float percent);
    void ResetAngle();
    void SnapToFollowPoint();
    void LookTo(glm::vec3 dir);
    void Look(Transform& point);
    void SetTargetAngleX(float angle) { targetAngle.x = angle; }
    void SetAngleX(float angle);

    glm::vec3 Angle() const { return isLocked ? lockAngle : targetAngle; }

    float baseRotateStrength = 0.3f;  // degrees per pixel
    float rotateStrengthRange = 0.1f;
    float rotateSpeed = 30;  // smoothing, per second
    float minAngleX = -88;   // degrees
    float maxAngleX = 88;
    Ref<Transform> followPoint;
    glm::vec3 targetAngle{0};  // Euler degrees
    float rotateStrength = 0.3f;
    glm::vec3 lockAngle{0};
    bool isLocked = false;

protected:
    void SetUp() override;
};

}  // namespace clackrun
