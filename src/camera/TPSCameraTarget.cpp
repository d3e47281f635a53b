/*
 * Turns drag input into target angles and eases the pivot's rotation toward them. UpdateInput
 * changes targetAngle when a drag is reported, and OnLateFrame later moves the pivot and closes
 * part of the remaining turn. The other methods set angles or pose directly, without smoothing.
 * While isLocked is set, drags are ignored and lockAngle is the goal.
 */
#include "camera/TPSCameraTarget.h"

#include <algorithm>
#include <cmath>

#include "app/settings/DataManager.h"
#include "camera/UITouchPanel.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace clackrun {

namespace {

// Brings an angle into the range above -180 up to and including 180: 350 becomes -10, -190 becomes
// 170, and -180 becomes 180.
float Signed180(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

}  // namespace

void TPSCameraTarget::Describe(Type<TPSCameraTarget>& type) {
    using T = TPSCameraTarget;
    type.Base<Component>()
        .Field("baseRotateStrength", &T::baseRotateStrength)
        .Field("rotateStrengthRange", &T::rotateStrengthRange)
        .Field("rotateSpeed", &T::rotateSpeed)
        .Field("minAngleX", &T::minAngleX)
        .Field("maxAngleX", &T::maxAngleX)
        .Field("followPoint", &T::followPoint)
        .Field("targetAngle", &T::targetAngle)
        .Field("rotateStrength", &T::rotateStrength)
        .Field("lockAngle", &T::lockAngle)
        .Field("isLocked", &T::isLocked)
        .Action("ResetAngle", &T::ResetAngle)
        .Action("SnapToFollowPoint", &T::SnapToFollowPoint);
}

void TPSCameraTarget::SetUp() {
    UITouchPanel::OnChangeInput.AddOnce(*this, &TPSCameraTarget::UpdateInput);
    // A starting value that holds until a stored sensitivity arrives in OnFirstFrame or through
    // the change event.
    rotateStrength = baseRotateStrength;
    if (!followPoint) Log::Error("[TPSCameraTarget] Follow Point is missing.");
}

void TPSCameraTarget::OnFirstFrame() {
    // The stored sensitivity applies from world entry and follows every change.
    DataManager::OnChangeSensitivity.AddOnce(*this, &TPSCameraTarget::UpdateRotateStrength);
    if (DataManager* settings = DataManager::Ins()) UpdateRotateStrength(settings->SensitivitySetting());
}

void TPSCameraTarget::OnDestroy() {
    // Both events are static and outlive this object, so its handlers must come off before it
    // goes.
    UITouchPanel::OnChangeInput.Remove(*this, &TPSCameraTarget::UpdateInput);
    DataManager::OnChangeSensitivity.Remove(*this, &TPSCameraTarget::UpdateRotateStrength);
    Singleton<TPSCameraTarget>::OnDestroy();
}

void TPSCameraTarget::UpdateInput(glm::vec2 input) {
    if (isLocked) return;
    // Pitch is clamped, yaw runs on freely. At strength 0.3, a drag of (10, 10) adds 3 degrees of
    // yaw and takes 3 from pitch. Yaw may pass 360, since 370 gives the same rotation as 10.
    targetAngle.x = std::clamp(targetAngle.x - input.y * rotateStrength, minAngleX, maxAngleX);
    targetAngle.y += input.x * rotateStrength;
}

void TPSCameraTarget::UpdateRotateStrength(float percent) {
    // With base 0.3 and range 0.1, percent 0 gives 0.2, 0.5 gives 0.3 and 1 gives 0.4.
    rotateStrength = (baseRotateStrength - rotateStrengthRange) + 2 * rotateStrengthRange * percent;
}

void TPSCameraTarget::ResetAngle() {
    if (Transform* point = followPoint.Get()) targetAngle = point->EulerAngles();
    GetTransform().SetRotation(Math::Euler(targetAngle));
}

// Does in one step what OnLateFrame spreads over frames, so no glide is seen after a jump.
void TPSCameraTarget::SnapToFollowPoint() {
    if (Transform* point = followPoint.Get()) GetTransform().SetPosition(point->Position());
    if (isLocked) targetAngle = lockAngle;
    GetTransform().SetRotation(Math::Euler(Angle()));
}

void TPSCameraTarget::LookTo(glm::vec3 dir) {
    glm::vec3 e = Math::EulerAngles(Math::LookRotation(dir));
    // Pitch must be signed because UpdateInput clamps it: a look of -10 degrees stored as 350
    // would jump to maxAngleX on the next drag.
    targetAngle.x = Signed180(e.x);
    targetAngle.y = Signed180(e.y);
    GetTransform().SetRotation(Math::Euler(targetAngle));
}

void TPSCameraTarget::Look(Transform& point) {
    if (!isLocked) GetTransform().SetRotation(point.Rotation());
    targetAngle = point.EulerAngles();
}

// Sets pitch at once but keeps the yaw and roll now shown, so a yaw turn still being smoothed
// carries on.
void TPSCameraTarget::SetAngleX(float angle) {
    targetAngle.x = angle;
    glm::vec3 e = GetTransform().EulerAngles();
    GetTransform().SetEulerAngles({angle, e.y, e.z});
}

void TPSCameraTarget::OnLateFrame() {
    Transform& self = GetTransform();
    if (Transform* point = followPoint.Get()) self.SetPosition(point->Position());
    // Copying the lock into the target means that unlocking goes on from the locked view instead
    // of swinging back to an older one.
    if (isLocked) targetAngle = lockAngle;
    // At rotateSpeed 30, a frame of 1/60 s covers half the remaining turn. From 1/30 s up, the cap
    // at 1 completes it without overshoot.
    float t = std::min(1.0f, rotateSpeed * Time::Delta());
    if (t <= 0) return;  // paused: follow, do not turn
    glm::quat from = self.Rotation();
    glm::quat to = Math::Euler(Angle());
    // A quaternion and its negative are the same rotation, but glm::mix does not choose the
    // shorter arc itself.
    if (glm::dot(from, to) < 0) to = -to;  // the short way round
    self.SetRotation(glm::normalize(glm::mix(from, to, t)));
}

}  // namespace clackrun
